/*
 * Runs the big countdown, driven by its animation clip. Starting it sets the number, the words and
 * the clip's speed and begins a fade; from then on the clip calls back to play sounds, lower the
 * number and finish. The fade is a routine that this component steps itself, once at the start and
 * then on each update. Mode changes and language changes rewrite the mode text in between.
 */
#include "game/hud/count_down_start.h"

#include "engine/anim/animator.h"
#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/net/messages/rule_messages.h"

namespace brambleton {

REGISTER_COMPONENT(countDownStart);

void countDownStart::Describe(Fields& fields) {
    UIGraphic::Describe(fields);
    fields.Required("number", number);
    fields.Required("word", word);
    fields.Optional("modeText", modeText);
    fields.Optional("FadeInTime", FadeInTime);
    fields.Optional("threeSound", threeSound);
    fields.Optional("twoSound", twoSound);
    fields.Optional("oneSound", oneSound);
    fields.Optional("zeroSound", zeroSound);
    fields.Operation<&countDownStart::PlayCountDownSound>("PlayCountDownSound");
    fields.Operation<&countDownStart::DecreaseNumber>("DecreaseNumber");
    fields.Operation<&countDownStart::done>("done");
}

void countDownStart::OnCreate() {
    UIGraphic::OnCreate();
    animator = Find<Animator>();
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent, LanguageChangeEvent>(this, true);
    // Comes after the animator is found, because hiding also clears the animator's countdown flag.
    Hide(true);
    if (modeText) modeText->GetObject().SetActive(false);
}

void countDownStart::OnDestroy() {
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent, LanguageChangeEvent>(this, false);
}

void countDownStart::handleEvent(const GameEvent& event) {
    if (const auto* switched = MessageIn<MsgSwitchToMode>(event)) {
        UpdateModeText(switched->toMode);
    } else if (event.As<LanguageChangeEvent>()) {
        UpdateModeText(GameSettings::GetInstance().GameMode());
    }
}

void countDownStart::StartCountDown(int countFrom, TimerMessage message, float timePerCount) {
    num = countFrom;
    number->SetText(std::to_string(num));
    UIGraphic::Show();
    coro = FadeIn();
    // The first step runs at once, so the alpha is set in this frame and no old value shows until
    // the next update. The graphic must be shown before that, since the fade stops when it is not
    // visible.
    if (!coro.Step()) coro = {};
    Done = false;
    if (animator) {
        // The clip's cycle is taken as one second: 0.5 seconds per count plays it at speed 2. Zero
        // or less falls back to normal speed, which also avoids the division by zero.
        animator->SetSpeed(timePerCount > 0 ? 1 / timePerCount : 1);
        animator->SetTrigger("Reset");
        animator->SetBool("CountDown", true);
    }
    switch (message) {
        case TimerMessage::HOSTFORCE: word->SetText(Localization::Translate("InLobby/autoStart")); break;
        case TimerMessage::VOTING: word->SetText(Localization::Translate("InLobby/Voting")); break;
        case TimerMessage::STARTING: word->SetText(Localization::Translate("InLobby/Starting")); break;
    }
    UpdateModeText(GameSettings::GetInstance().GameMode());
}

void countDownStart::UpdateModeText(GameMode mode) {
    if (!modeText) return;
    std::string_view term;
    switch (mode) {
        case GameMode::FREEPLAY: term = "RuleBook/FreePlayText"; break;
        case GameMode::CREATIVE: term = "RuleBook/CreativeModeText"; break;
        case GameMode::PARTY: term = "RuleBook/PartyModeText"; break;
        case GameMode::CHALLENGE: term = "RuleBook/ChallengeModeText"; break;
        // A mode without a text leaves the label as it was.
        default: return;
    }
    modeText->GetObject().SetActive(true);
    modeText->SetText(Localization::Translate(term));
}

// From 3, the clip's calls give 2, 1 and then the "go" text. Below zero the number is stored but
// the label stays.
void countDownStart::SetNumber(int n) {
    num = n;
    if (n > 0) {
        number->SetText(std::to_string(n));
    } else if (n == 0) {
        number->SetText(Localization::Translate("InLobby/Countdown Go"));
        if (animator) animator->SetBool("CountDown", false);
        if (!zeroSound.empty()) Audio::Post(zeroSound, GetObject());
    }
}

void countDownStart::PlayCountDownSound() {
    // Zero has no entry here, because its sound is posted when the number reaches it.
    const std::string* sound = num == 3 ? &threeSound : num == 2 ? &twoSound : num == 1 ? &oneSound : nullptr;
    if (sound && !sound->empty()) Audio::Post(*sound, GetObject());
}

// Calls the base class's Hide, so the number is not put back to its resting value as it is by the
// override.
void countDownStart::done() {
    UIGraphic::Hide(false);
    Done = true;
}

void countDownStart::Hide(bool forceQuickHide) {
    UIGraphic::Hide(forceQuickHide);
    num = RestingNumber;
    if (animator) animator->SetBool("CountDown", false);
}

void countDownStart::OnUpdate() {
    UIGraphic::OnUpdate();
    if (coro && !coro.Step()) coro = {};
}

Routine countDownStart::FadeIn() {
    if (!canvasGroup) co_return;
    if (FadeInTime <= 0) {
        canvasGroup->alpha = 1;
        co_return;
    }
    // Hiding during the fade ends it with alpha 0. With 0.25 seconds, the alpha is 0.4 after 0.1.
    for (float elapsed = 0; Visible() && elapsed < FadeInTime; elapsed += Time::Delta()) {
        canvasGroup->alpha = elapsed / FadeInTime;
        co_await NextFrame();
    }
    canvasGroup->alpha = Visible() ? 1 : 0;
}

}  // namespace brambleton
