#pragma once

#include <span>

#include "engine/system/math/math.h"

namespace brambleton {

class Body;
class Collider;

struct ContactPoint {
    Vec2 point;
    Vec2 normal;  ///< Out of the other collider, toward the own one.
};

/// A touch between two solid colliders, as one side sees it. Valid only during the hook that receives it.
struct Collision {
    Collider& ownCollider;
    Collider& otherCollider;
    Body* otherBody;                         ///< Null for a static collider.
    std::span<const ContactPoint> contacts;  ///< At least one; none on exit.
};

}  // namespace brambleton
