#include "game/pieces/collision/collision_piece.h"

#include "engine/physics/collider.h"
#include "game/pieces/collision/collision_tag.h"

namespace brambleton {

REGISTER_COMPONENT(CollisionPiece);

void CollisionPiece::OnTriggerStay(Collider& other) {
    Ref<CollisionTag> tag = other.Find<CollisionTag>();
    if (!tag) return;

    constexpr Tag noWall = Tag::NotWall | Tag::SolidNotWall;
    Colliding |= tag->ContainsAnyTag(Tag::Solid | noWall);
    CollidingWall |= tag->ContainsAnyTag(Tag::Solid) && !tag->ContainsAnyTag(Tag::Hazard | noWall);
    CollidingHazard |= tag->ContainsAnyTag(Tag::Hazard);
}

}  // namespace brambleton
