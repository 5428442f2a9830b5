#include "game/pieces/collision/collision_piece.h"

#include "engine/physics/collider.h"
#include "game/pieces/collision/collision_tag.h"

namespace brambleton {
namespace {

// A wall is a solid that does not hurt; whatever counts as solid but not as a wall takes that back.
constexpr Tag optionACheckMask = Tag::Solid;
constexpr Tag optionAIgnoreMask = Tag::Hazard;
constexpr Tag optionBMask = Tag::Solid | Tag::NotWall | Tag::SolidNotWall;
constexpr Tag optionCMask = Tag::Hazard;
constexpr Tag notWallMask = Tag::NotWall | Tag::SolidNotWall;

}  // namespace

REGISTER_COMPONENT(CollisionPiece);

void CollisionPiece::OnTriggerStay(Collider& other) {
    Ref<CollisionTag> tag = other.Find<CollisionTag>();
    if (!tag) return;

    Colliding |= tag->ContainsAnyTag(optionBMask);
    CollidingWall |= tag->ContainsAnyTag(optionACheckMask) && !tag->ContainsAnyTag(optionAIgnoreMask | notWallMask);
    CollidingHazard |= tag->ContainsAnyTag(optionCMask);
}

}  // namespace brambleton
