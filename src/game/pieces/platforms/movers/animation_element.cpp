/*
 * Shows a sprite and plays its animation during play and sudden death, and hides it when placing
 * begins. Only the sprite and the animator are switched off, so the element itself stays enabled
 * and still hears the event that starts the next run.
 */
#include "game/pieces/platforms/movers/animation_element.h"

#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "game/core/events/match_events.h"
#include "game/core/stages/round_control.h"

namespace brambleton {

REGISTER_COMPONENT(AnimationElement);

void AnimationElement::Describe(Fields& fields) {
    fields.Optional("animName", animName);
}

void AnimationElement::OnCreate() {
    animator = Find<Animator>();
    sprite = Find<Sprite>();
}

void AnimationElement::OnStart() {
    // One laid while building waits, like the rest, for the run.
    const Ref<IRoundControl> match = IRoundControl::Current();
    // Without a round control nothing is hidden, so the animation is left running.
    if (match && match->Phase() != GamePhase::PLAY && match->Phase() != GamePhase::SUDDENDEATH) StopPlaying();
}

void AnimationElement::OnEnable() {
    ChangeListener(true);
}

void AnimationElement::OnDisable() {
    ChangeListener(false);
}

void AnimationElement::ChangeListener(bool adding) {
    // Keeps registration and removal paired, however often this is called with the same value.
    if (listening == adding) return;
    GameEventManager::ChangeListener<StartPhaseEvent, PauseEvent, EndPhaseEvent, LevelResetEvent>(this, adding);
    listening = adding;
}

void AnimationElement::handleEvent(const GameEvent& event) {
    // A phase other than these three leaves the picture as it is.
    if (auto* start = event.As<StartPhaseEvent>()) {
        if (start->Phase == GamePhase::PLAY || start->Phase == GamePhase::SUDDENDEATH) StartPlaying();
        if (start->Phase == GamePhase::PLACE) StopPlaying();
    } else if (auto* pause = event.As<PauseEvent>()) {
        // Freezes the animation on its current frame while the sprite stays visible.
        if (animator) animator->SetSpeed(pause->Paused ? 0 : 1);
    }
}

void AnimationElement::StartPlaying() {
    if (sprite) sprite->SetEnabled(true);
    if (!animator) return;
    animator->SetEnabled(true);
    animator->Play(animName);
}

void AnimationElement::StopPlaying() {
    if (sprite) sprite->SetEnabled(false);
    if (animator) animator->SetEnabled(false);
}

}  // namespace brambleton
