/*
 * Keeps the first collider to enter whose tag is solid and not a player's; later ones are ignored
 * until `Reset` empties the list.
 */
#include "game/pieces/attachment/floor_detector.h"

#include "engine/physics/collider.h"
#include "engine/system/log.h"
#include "game/pieces/collision/collision_tag.h"

namespace brambleton {

REGISTER_COMPONENT(FloorDetector);

void FloorDetector::OnTriggerEnter(Collider& other) {
    Ref<CollisionTag> tag = other.Find<CollisionTag>();
    if (FloorDetected() || !tag || !tag->ContainsAnyTag(Tag::Solid) || tag->ContainsAnyTag(Tag::Player)) return;
    collidedWith.push_back(&other);
    Log::Debug("Collided with : {}", other.GetObject().Name());
}

}  // namespace brambleton
