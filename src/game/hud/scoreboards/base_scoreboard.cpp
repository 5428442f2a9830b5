/*
 * Runs a board's opening and closing. Show and Hide change showing at once, while actuallyVisible
 * and actuallyHidden are set later by the operations that the clips call. What must happen once
 * per opening or closing sits behind the check of showing. Between OnStart and OnDestroy the board
 * listens for the event that starts the delay routine.
 */
#include "game/hud/scoreboards/base_scoreboard.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"

namespace brambleton {

REGISTER_COMPONENT(BaseScoreboard);

void BaseScoreboard::Describe(Fields& fields) {
    fields.Optional("Skip", Skip);
    fields.Optional("showAudioEvent", showAudioEvent);
    fields.Optional("hideAudioEvent", hideAudioEvent);
    fields.Optional("scoreboardDelay", scoreboardDelay);
    fields.Operation<&BaseScoreboard::ActuallyVisible>("ActuallyVisible");
    fields.Operation<&BaseScoreboard::FinishedHiding>("FinishedHiding");
}

void BaseScoreboard::OnCreate() {
    animator = Find<Animator>();
    // showing starts out false, so the base part sends no sound, signal or event here. The call is
    // virtual, so an override's own part runs too, before OnStart.
    Hide(false, true);
}

void BaseScoreboard::OnStart() {
    ChangeListener(true);
    initialScale = GetObject().LocalScale();
}

void BaseScoreboard::OnDestroy() {
    OnTabletStateChanged.Emit(false);
    ChangeListener(false);
}

void BaseScoreboard::ChangeListener(bool adding) {
    // Stores the new state and compares the old one, so a repeated call neither registers twice
    // nor removes twice.
    if (std::exchange(listening, adding) == adding) return;
    GameEventManager::ChangeListener<SpecialUIEvent>(this, adding);
}

void BaseScoreboard::Show(bool GameShowing) {
    GameShowingScore = GameShowing;
    if (animator) animator->SetBool("Faded", !GameShowing);
    actuallyHidden = false;
    // The lines above run on an open board too, so a second Show can change the fade without
    // replaying the sound or the signal.
    if (showing) return;

    if (animator) animator->SetBool("OnScreen", true);
    if (!showAudioEvent.empty()) Audio::Post(showAudioEvent, GetObject());
    showing = true;
    OnTabletStateChanged.Emit(true);

    const Camera* camera = Camera::Main();
    const float aspect = camera ? camera->Aspect() : ratio16by9;
    // Scales from the size kept in OnStart, not the current one, so repeated openings don't shrink
    // the board further. At 4:3 the factor is 1.333 / 1.778 = 0.75.
    if (aspect < ratio16by9) GetObject().SetLocalScale(initialScale * (aspect / ratio16by9));
}

void BaseScoreboard::Hide(bool afterTally, bool allLocal) {
    GameShowingScore = false;
    actuallyVisible = false;
    if (!showing) return;

    if (animator) animator->SetBool("OnScreen", false);
    if (!hideAudioEvent.empty()) Audio::Post(hideAudioEvent, GetObject());
    showing = false;
    OnTabletStateChanged.Emit(false);
    if (allLocal) GameEventManager::SendEvent(ScoreboardEvent{.Showing = false, .AfterTally = afterTally});
}

void BaseScoreboard::handleEvent(const GameEvent& e) {
    const auto* special = e.As<SpecialUIEvent>();
    if (special && special->SpecialUIType == SpecialUIEvent::SpecialUI::SCOREBOARDDELAY)
        StartRoutine(DelayScoreboard());
}

Routine BaseScoreboard::DelayScoreboard() {
    if (animator) animator->SetBool("DelayScoreboard", true);
    // Counts unscaled time, so slowed or stopped game time doesn't lengthen the wait. A delay of 0
    // skips it.
    for (float waited = 0; waited < scoreboardDelay; waited += Time::UnscaledDelta()) co_await NextFrame();
    if (animator) animator->SetBool("DelayScoreboard", false);
}

}  // namespace brambleton
