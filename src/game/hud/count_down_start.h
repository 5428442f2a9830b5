#pragma once

#include <string>

#include "engine/net/net_component.h"
#include "game/core/events/game_event.h"
#include "game/core/state/game_mode.h"
#include "game/menus/elements/ui_graphic.h"

namespace brambleton {

class Animator;
class Label;

/// The big countdown before a level starts, a vote ends, or a challenge run begins. Its clip, played so that one
/// cycle lasts one count, calls `PlayCountDownSound`, `DecreaseNumber` and, at its end, `done`.
class countDownStart : public UIGraphic, public IGameEventListener {
public:
    enum class TimerMessage { STARTING, VOTING, HOSTFORCE };

    static constexpr int RestingNumber = 30;

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void StartCountDown(int countFrom, TimerMessage message, float timePerCount);
    int CurrentNumber() const { return num; }
    bool IsDone() const { return Done; }
    void UpdateModeText(GameMode mode);
    void DecreaseNumber() { SetNumber(num - 1); }
    void SetNumber(int n);
    void PlayCountDownSound();
    void done();
    void Hide(bool forceQuickHide) override;
    using UIGraphic::Show;

    void RpcStopTimer() { Hide(false); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    Routine FadeIn();

    Ref<Label> number;
    Ref<Label> word;
    Ref<Label> modeText;
    int num = RestingNumber;
    bool Done = false;
    float FadeInTime = 0.25f;  ///< Seconds.
    std::string threeSound;
    std::string twoSound;
    std::string oneSound;
    std::string zeroSound;
    Ref<Animator> animator;
    Routine coro;
};

}  // namespace brambleton
