#pragma once

#include "engine/scene/objects/layers.h"
#include "engine/scene/objects/ref.h"
#include "engine/system/math/math.h"

namespace brambleton {

class Collider;

enum class Triggers { Skip, Hit };

/// What a query may find: `{mask}` for solid colliders, `{mask, Triggers::Hit}` for triggers as well.
struct QueryFilter {
    LayerMask layers = LayerMask::All;
    Triggers triggers = Triggers::Skip;
};

/// Where a cast first touches a collider. One that starts in or on it has distance 0 and a normal against its
/// direction.
struct CastHit {
    Ref<Collider> collider;
    Vec2 point;   ///< On the collider that was hit.
    Vec2 normal;  ///< Out of the collider that was hit.
    Vec2 center;  ///< Where the origin of the cast has got to.
    float distance = 0;
};

/// The closest points of two shapes. Moving the own one by `otherPoint - ownPoint` leaves them just touching.
struct Separation {
    Vec2 ownPoint;
    Vec2 otherPoint;
    Vec2 normal;         ///< From the own shape toward the other.
    float distance = 0;  ///< Negative by the depth of an overlap.
};

/// A box in the world, for queries.
struct OrientedBox {
    Vec2 center;
    Vec2 size;
    float angle = 0;
};

}  // namespace brambleton
