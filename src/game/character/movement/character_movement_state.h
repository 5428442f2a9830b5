#pragma once

#include "game/character/character.h"

namespace brambleton {

/// The private fields of `Character` for its movement. Only the character's own sources include this, so that changing
/// a field here recompiles those that use it and nothing else.
struct Character::MovementState {
    Vec2 lastVelocity;
    Vec2 velocityBeforeLast;
    Vec3 previousPosition;
    int facing = 0;  ///< -1 left, 1 right, 0 not yet either.
    int flipSpriteX = 1;
    int AirJumps = 0;
    float lastFallSpeed = 0;
    float leftResponseTime = 0, rightResponseTime = 0;
    float jumpGraceTimer = 0, PreJumpGraceTimer = 0, AirJumpGraceTimer = 0;
    float timeSinceJump = 0, gravityTransitionTime = 0, wallStickTimer = 0;
    float crouchStandupTimer = 0, forceCrouchTimer = 0;
    float lookUpTime = 0;
    bool onGround = false, justLanded = false, collidingHead = false;
    bool sharedOnGround = false;  ///< The host's view. Kept apart, so that its echo cannot trip the player's own peer.
    bool onWall = false, movedFromWall = true, wallJumpThisFrame = false;
    bool canJump = false, jumping = false, forcedJump = false, loGravity = false;
    bool walking = false, sprinting = false, lookingUp = false, crouchingDown = false, dancing = false;
};

}  // namespace brambleton
