/*
 * Answers the first touch of a collider tagged Start with one event that holds respawns; the flag
 * set just before it keeps later touches silent until Reset, and colliders already being destroyed
 * do not count.
 */
#include "game/scenery/doomsday/collider_over_start.h"

#include "engine/physics/collider.h"
#include "engine/system/log.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/pieces/collision/collision_tag.h"

namespace brambleton {

REGISTER_COMPONENT(ColliderOverStart);

void ColliderOverStart::OnTriggerEnter(Collider& other) {
    if (overStartZone || other.IsBeingDestroyed() || other.GetObject().IsBeingDestroyed()) return;
    const CollisionTag* tag = CollisionTag::Of(other);
    if (!tag || !tag->ContainsAnyTag(Tag::Start)) return;
    overStartZone = true;
    GameEventManager::SendEvent(HoldRespawnEvent{.Hold = true});
    Log::Info("Preventing respawns due to lava in the start zone");
}

}  // namespace brambleton
