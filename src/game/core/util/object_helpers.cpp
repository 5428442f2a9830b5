/*
 * Offers helpers that destroy an object's children and work out a box collider's bounds from its
 * object's scale.
 */
#include "game/core/util/object_helpers.h"

#include "engine/physics/box_collider.h"

namespace brambleton {

void Util_Transform::DestroyAllChildren(Object& parent) {
    for (Object* child : parent.Children()) child->Destroy();
}

Bounds Collider2DExtensions::CalculateScaledBounds(const BoxCollider& box) {
    const Object& object = box.GetObject();
    const Vec2 scale = object.LocalScale();
    // Rotation does not enter: scale (2, 1) and size (3, 1) give 6 by 1, with depth 1.
    return {object.Position() + ToVec3(scale * box.Offset()), ToVec3(scale * box.Size(), 1)};
}

}  // namespace brambleton
