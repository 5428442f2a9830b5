#pragma once

#include <vector>

#include "game/character/character.h"

namespace brambleton {

/// The private fields of `Character` for what pieces do to it, and the colliders and probes it runs on. Only the
/// character's own sources include this, so that changing a field here recompiles those that use it and nothing else.
struct Character::ContactState {
    PieceEffects effects;
    Vec2 characterInheritedMotion;  ///< From the character that it stands on.
    Vec2 lastInheritedMotion;       ///< What it passes on to one that stands on it.
    float impulseAdded = 0;         ///< Seconds of cooldown left.
    float boostEffectTimer = 0;
    bool forcedGravity = false;
    GravityType forcedGravityMode{};
    float forcedGravityMultiplier = 1;
    bool inBlackHole = false;
    bool inCannon = false;

    Ref<CharacterGapLifter> gapLifter;
    Ref<Collider> soles;        ///< Reaches down to whatever the feet probe holds it above.
    Ref<Collider> crawlFeeler;  ///< Widens the head probe while it ducks, so that it can crawl into a tunnel's mouth.
    Ref<Collider> playerPlayerCollider, playerPlayerColliderCrouch, playerPlayerColliderDead;
    std::vector<Ref<Collider>> cachedPlayerColliders;
    std::vector<Ref<Collider>> ignoredCollisions;
    Vec3 feetPositionAlive{0, -0.3f, 0};
    Vec3 feetPositionDead{0, -0.33f, 0};  ///< From the dead collider.
    Vec2 DeadColliderInitialPosition;
    bool feedColliderDeadPosition = false;
    NonLocalColliderMode nonLocalColliderMode = NonLocalColliderMode::Unpicked;
    bool playerCollisionMode = false;
};

}  // namespace brambleton
