/*
 * Four operations, named in Describe for an animation to call, switch the surfboard's object on
 * and off and send HoldRespawnEvent to its listeners.
 */
#include "game/scenery/rides/surfboard_hider.h"

#include "engine/scene/objects/object.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"

namespace brambleton {

REGISTER_COMPONENT(SurfboardHider);

void SurfboardHider::Describe(Fields& fields) {
    fields.Required("surfboard", surfboard);
    fields.Operation<&SurfboardHider::ShowSurfboard>("ShowSurfboard");
    fields.Operation<&SurfboardHider::HideSurfboard>("HideSurfboard");
    fields.Operation<&SurfboardHider::holdRespawn>("holdRespawn");
    fields.Operation<&SurfboardHider::allowRespawn>("allowRespawn");
}

void SurfboardHider::ShowSurfboard() {
    if (surfboard) surfboard->SetActive(true);
}

void SurfboardHider::HideSurfboard() {
    if (surfboard) surfboard->SetActive(false);
}

void SurfboardHider::holdRespawn() {
    // Nothing in this class ends the hold by itself, so an animation that calls holdRespawn has to
    // reach allowRespawn as well.
    GameEventManager::SendEvent(HoldRespawnEvent{.Hold = true});
}

void SurfboardHider::allowRespawn() {
    // The same event type with the flag lowered; listeners tell the two apart by Hold alone.
    GameEventManager::SendEvent(HoldRespawnEvent{.Hold = false});
}

}  // namespace brambleton
