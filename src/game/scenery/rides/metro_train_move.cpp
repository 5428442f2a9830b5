/*
 * Activate and Reset switch the train between running and resting, changing its animation, its
 * sound and its colliders together. The collider list is gathered once in OnCreate and serves two
 * ends: switching the train's solidity, and telling a character who has succeeded which boxes to
 * ignore.
 */
#include "game/scenery/rides/metro_train_move.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/box_collider.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/player_events.h"

namespace brambleton {

REGISTER_COMPONENT(MetroTrainMove);

namespace {

/// After a level reset the platform stays empty a while before the next train pulls in.
constexpr float ResetRestSeconds = 3;

}  // namespace

void MetroTrainMove::Describe(Fields& fields) {
    MeasuringMover::Describe(fields);
    fields.Required("MetroTrainAnimator", animator);
    fields.Optional("StartSoundFXString", StartSoundFXString);
    fields.Optional("StopSoundFXString", StopSoundFXString);
}

void MetroTrainMove::OnCreate() {
    MeasuringMover::OnCreate();
    // Inactive children count too, since SetCollidersActive turns whole objects off and a box that
    // begins switched off must still be found. Boxes added later are neither switched nor ignored.
    for (const Ref<BoxCollider>& box : GetObject().FindAllInChildren<BoxCollider>(Inactive::Include)) {
        colliders.push_back(box);
    }
}

void MetroTrainMove::ChangeListener(bool adding) {
    MeasuringMover::ChangeListener(adding);
    // The same call subscribes and unsubscribes, according to `adding`, so the two cannot drift
    // apart.
    GameEventManager::ChangeListener<PlayerSucceedEvent>(this, adding);
}

void MetroTrainMove::handleEvent(const GameEvent& event) {
    MeasuringMover::handleEvent(event);
    if (auto* succeeded = event.As<PlayerSucceedEvent>(); succeeded && succeeded->Character) {
        succeeded->Character->TemporaryIgnoreCollision(colliders);
    }
}

void MetroTrainMove::SetCollidersActive(bool active) {
    for (const Ref<Collider>& collider : colliders) {
        // Switches the object that holds the collider, so whatever else sits on that object goes
        // on and off with it.
        if (collider) collider->GetObject().SetActive(active);
    }
}

void MetroTrainMove::Activate() {
    MeasuringMover::Activate();
    SetCollidersActive(true);
    animator->SetBool("Moving", true);
    Audio::Post(StartSoundFXString, GetObject());
}

void MetroTrainMove::Reset() {
    MeasuringMover::Reset();
    animator->SetBool("Moving", false);
    Audio::Post(StopSoundFXString, GetObject());
    SetCollidersActive(false);
}

Wait MetroTrainMove::TimeToWaitForResetReactivation() {
    return Seconds(ResetRestSeconds);
}

}  // namespace brambleton
