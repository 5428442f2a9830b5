/*
 * Turns an object's colliders on or off according to the phase, with one flag for each phase that
 * can have them on. Switching to the phase that is already current does nothing unless forced.
 */
#include "game/pieces/collision/collider_mode_control.h"

#include "engine/physics/collider.h"
#include "game/core/rules/settings/game_settings.h"

namespace brambleton {

REGISTER_COMPONENT(ColliderModeControl);

void ColliderModeControl::Describe(Fields& fields) {
    fields.Optional("PlacementPhase", PlacementPhase);
    fields.Optional("PlacedPhase", PlacedPhase);
    fields.Optional("RunPhase", RunPhase);
    fields.Optional("AlwaysOnInVersus", AlwaysOnInVersus);
}

void ColliderModeControl::OnCreate() {
    // Forced, as currentPhase may already hold this phase while the colliders have not been set to
    // match.
    SwitchToMode(ColliderModeEnum::PlacementPhase, true);
}

void ColliderModeControl::SwitchToMode(ColliderModeEnum newPhase, bool forceUpdate) {
    if (!forceUpdate && newPhase == currentPhase) return;
    // Outside free play this flag overrides the phase: the colliders go on whatever phase is asked
    // for, and currentPhase is left as it was.
    if (AlwaysOnInVersus && GameSettings::GetInstance().GameMode() != GameMode::FREEPLAY) return Enable();
    Switch(IsOnIn(newPhase));
    currentPhase = newPhase;
}

bool ColliderModeControl::IsOnIn(ColliderModeEnum phase) const {
    switch (phase) {
        case ColliderModeEnum::PlacementPhase: return PlacementPhase;
        case ColliderModeEnum::PlacedPhase: return PlacedPhase;
        case ColliderModeEnum::RunPhase: return RunPhase;
        default: return false;
    }
}

void ColliderModeControl::Enable() {
    for (const Ref<Collider>& collider : FindAll<Collider>()) collider->SetEnabled(true);
}

void ColliderModeControl::Disable() {
    for (const Ref<Collider>& collider : FindAll<Collider>()) collider->SetEnabled(false);
}

}  // namespace brambleton
