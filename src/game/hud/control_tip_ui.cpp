/*
 * Shows a tip about sprinting or rotating when a phase begins or the party box closes. Events
 * update the phase and lead to a check, which asks the shared tip data whether someone needs the
 * reminder and then starts a routine that fills the texts and buttons, waits and takes the tip
 * down. The spacing between tips is kept in the tip data, while the lock that allows one tip at a
 * time is kept here.
 */
#include "game/hud/control_tip_ui.h"

#include "engine/anim/animator.h"
#include "engine/assets/localization.h"
#include "engine/ui/label.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/input/glyphs/multi_controller_button.h"

namespace brambleton {

REGISTER_COMPONENT(ControlTipUI);

void ControlTipUI::Describe(Fields& fields) {
    UIGraphic::Describe(fields);
    fields.Required("TipText", TipText);
    fields.Optional("TipTextShadow", TipTextShadow);
    fields.Required("multiControllerButton1", multiControllerButton1);
    fields.Required("multiControllerButton2", multiControllerButton2);
    fields.Optional("ShowDebugMessages", ShowDebugMessages);
    fields.Operation<&ControlTipUI::HideMe>("HideMe");
}

void ControlTipUI::OnCreate() {
    UIGraphic::OnCreate();
    animator = Find<Animator>();
    if (animator) animator->SetBool("On", false);
    UIGraphic::Hide(true);
    ChangeListener(true);
    controlTipData = GameState::GetInstance().controlTips.get();
}

void ControlTipUI::OnDestroy() {
    ChangeListener(false);
}

void ControlTipUI::ChangeListener(bool adding) {
    GameEventManager::ChangeListener<GameStartEvent, StartPhaseEvent, PartyBoxEvent>(this, adding);
}

void ControlTipUI::handleEvent(const GameEvent& event) {
    if (const auto* start = event.As<GameStartEvent>()) {
        currentMode = start->GameMode;
    } else if (const auto* box = event.As<PartyBoxEvent>()) {
        if (!box->Opened) checkForTips();
    } else if (const auto* phase = event.As<StartPhaseEvent>()) {
        // Compared before the phase is overwritten. The same phase announced again, as when a
        // challenge run is retried, raises no flag but can still lead to a check below.
        if (phase->Phase != currentPhase) phaseEnded = true;
        currentPhase = phase->Phase;
        // In a party the box's closing brings the building tip.
        if ((currentPhase == GamePhase::PLACE && currentMode == GameMode::CREATIVE) ||
            currentPhase == GamePhase::PLAY) {
            checkForTips();
        }
    }
}

bool ControlTipUI::checkForTips() {
    using Type = ControlTipData::KnowledgeType;
    const int roundsBetweenHints = GameSettings::GetInstance().roundsBetweenHints;
    // Each check with a positive counter uses up one and offers nothing. With roundsBetweenHints
    // at 2, the two checks after a tip count 2, 1, 0 and the third asks again. A refused hint
    // leaves the counter at 0, so the next check asks at once.
    auto offer = [&](int& roundsTillNext, Type type, std::string_view term) {
        if (roundsTillNext > 0) {
            --roundsTillNext;
            return false;
        }
        if (!controlTipData->askForHint(type, ShowDebugMessages)) return false;
        StartRoutine(DisplayMessage(Localization::Translate(term), type));
        roundsTillNext = roundsBetweenHints;
        return true;
    };
    if (currentPhase == GamePhase::PLACE) {
        return offer(controlTipData->roundsTillNextBuildRound, Type::ROTATE, "InGameText/Tip_ShoulderButtonRotate");
    }
    if (currentPhase == GamePhase::PLAY) {
        return offer(controlTipData->roundsTillNextRunRound, Type::SPRINT, "Parsleyfield/C_To_Sprint");
    }
    return false;
}

// The text is taken by value because the routine outlives the call that started it.
Routine ControlTipUI::DisplayMessage(std::string text, ControlTipData::KnowledgeType type) {
    if (routineLock) co_return;
    routineLock = true;
    TipText->SetText(text);
    if (TipTextShadow) TipTextShadow->SetText(text);
    const bool sprint = type == ControlTipData::KnowledgeType::SPRINT;
    multiControllerButton1->inputKey = sprint ? InputKey::Sprint : InputKey::RotateLeft;
    multiControllerButton1->MarkDirty();
    multiControllerButton2->inputKey = InputKey::RotateRight;
    multiControllerButton2->MarkDirty();
    // Rotating needs a button for each direction, sprinting just the first one.
    multiControllerButton2->GetObject().SetActive(!sprint);
    UIGraphic::Show();
    if (animator) animator->SetBool("On", true);

    const GameSettings& settings = GameSettings::GetInstance();
    for (float shown = 0;; shown += Time::Delta()) {
        const bool pastMinimum = shown >= settings.hintMinDisplayTime;
        // Before the minimum time nothing ends the tip, so a player who sprints at once can still
        // read it. Debug output stays off here, as this asks again each frame.
        if (pastMinimum && (!controlTipData->askForHint(type) || shown >= settings.hintDisplayTime || phaseEnded))
            break;
        co_await NextFrame();
    }
    phaseEnded = false;
    // With an animator the closing clip does the hiding. The lock is released without waiting for
    // that clip.
    if (animator) {
        animator->SetBool("On", false);
    } else {
        HideMe();
    }
    routineLock = false;
}

}  // namespace brambleton
