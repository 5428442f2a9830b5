#pragma once

#include <optional>
#include <vector>

#include "engine/physics/query.h"
#include "engine/scene/objects/component.h"
#include "engine/scene/objects/layers.h"

namespace brambleton {

class Character;
class CollisionTag;

/// A comb of rays with which a character feels for the ground or a wall, and picks up the effects of what it touches.
class CharacterRaycaster : public Component {
public:
    static constexpr float NothingNear = 1000;

    void Describe(Fields& fields) override;

    /// Renews the results, unless the component is disabled: then they stay as they are.
    void RaycastUpdate();

    /// The distance that the character keeps from a surface.
    float ScaledMargin() const;

    bool raycastEnabled = true;  ///< Off, it reports nothing.

    // The results.
    bool Colliding = false;
    bool CollidingWall = false;
    bool CollidingHazard = false;
    bool CollidingSpecialButton = false;
    int NumberRayHits = 0;
    float lastCollisionDistance = NothingNear;  ///< To the nearest contact.
    float approachDistance = NothingNear;       ///< To the nearest solid surface, touched or not.
    Vec2 baseMotionOfObject;

private:
    void Examine(const CastHit& hit);
    float ContactReach() const;
    bool IsOwn(const Collider& collider) const;
    bool OnRaycastHitCollider(const CollisionTag& tag);
    static bool OnRaycastHitSolidSurface(const CollisionTag& tag);

    Ref<Character> character;
    Ref<Object> raycastStartAnchor;
    Ref<Object> raycastEndAnchor;
    Vec2 raycastDirection;
    float raycastLength = 0.25f;
    int numRays = 3;
    LayerMask layerMask;
    bool NoPhysicsModifiersIfOnGround = false;
    float margin = 0.05f;
    float realCollisionDistance = 0.1f;

    // Kept from step to step, so that casting allocates nothing.
    std::vector<Vec2> origins;
    std::vector<std::optional<CastHit>> hits;
};

}  // namespace brambleton
