#pragma once

#include "game/menus/elements/ui_graphic.h"

namespace brambleton {

class VersusControl;

/// The clock of a versus run. It counts real time, shows itself when that runs short, and tells the round controller
/// once when it is up.
class RunTimer : public UIGraphic {
public:
    void Describe(Fields& fields) override;
    void Show() override;
    void Hide(bool forceQuickHide) override;

    /// Starts over with this many seconds; 0 changes nothing.
    void OnStartRun(float time, bool alwaysShowClock);
    void OnEndRun();
    void PauseRun();
    void UnpauseRun();

    bool Paused() const { return paused; }
    bool Tripped() const { return clockTripped; }

    /// 0 outside a timed run. The pause under way counts as time spent until it ends.
    float TimeLeft() const;

    Ref<VersusControl> versusController;

private:
    void OnStart() override;
    void OnUpdate() override;

    void UpdateClockTime(float secondsLeft, float colorTime);

    Ref<Label> clockText;
    Color StartColor = Color::White;
    Color EndColor = Color::White;

    // Real seconds.
    double roundStartTime = 0;
    double pauseStartTime = 0;
    double pauseTime = 0;
    float maxTime = 0;

    bool alwaysShowClock = false;
    bool runStarted = false;
    bool clockShown = false;
    bool clockTripped = false;
    bool paused = false;
};

}  // namespace brambleton
