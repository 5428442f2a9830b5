#pragma once

#include <string>

#include "engine/scene/objects/component.h"
#include "engine/scene/signal.h"
#include "engine/system/math/math.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class Animator;

/// What the boards between rounds share: showing and hiding through the animator, its sounds, a smaller board on
/// screens narrower than 16:9, and the delay that an unlock box asks for. Its show clip must end by calling
/// `ActuallyVisible`, its hide clip by calling `FinishedHiding`.
class BaseScoreboard : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;

    /// True when one opens, false when it closes.
    static inline Signal<bool> OnTabletStateChanged;

    /// `GameShowing` is a result shown by the game, as against a player holding the scoreboard button; a player's
    /// board is faded.
    virtual void Show(bool GameShowing);
    /// `allLocal` tells the round controller, which goes on to the next phase `afterTally`.
    virtual void Hide(bool afterTally, bool allLocal);
    virtual void ChangeListener(bool adding);
    void handleEvent(const GameEvent& e) override;

    void ActuallyVisible() { actuallyVisible = true; }
    void FinishedHiding() { actuallyHidden = true; }

    bool Showing() const { return showing; }
    bool IsActuallyVisible() const { return actuallyVisible; }
    bool IsActuallyHidden() const { return actuallyHidden; }

    bool GameShowingScore = false;
    bool Skip = false;  ///< Draws the next round at once.
    bool DrawingScore = false;
    float SizeFactor = 1;  ///< Width of one point.

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    Routine DelayScoreboard();

    Ref<Animator> animator;
    std::string showAudioEvent;
    std::string hideAudioEvent;
    float scoreTimer = 0;  ///< Seconds left of a timed display.
    bool timed = false;
    float scoreboardDelay = 5;  ///< Seconds.
    bool actuallyVisible = false;

private:
    static constexpr float ratio16by9 = 16.0f / 9.0f;

    Vec3 initialScale{1};
    bool showing = false;
    bool actuallyHidden = true;
    bool listening = false;
};

}  // namespace brambleton
