#pragma once

#include "game/character/character.h"

namespace brambleton {

struct Character::Stride {
    /// Relative to whatever carries the character, until the last steps add that back.
    Vec2 velocity;

    /// From -1, sheer ice, to 1, stuck fast.
    float friction = 0;
    bool overGap = false;  ///< It skims a gap that is too narrow to fall into at this speed.

    float topSpeed = 0;
    float stickShare = 0;   ///< Of the acceleration.
    float sprintScale = 1;  ///< Of every sideways speed.
    float zombieScale = 1;  ///< Of running and steering.
};

/// Left or right, so that what holds for both is written once.
struct Character::Side {
    int direction;  ///< -1 or 1.
    CharacterRaycaster& probe;
    CharacterRaycaster& oppositeProbe;
    float stick;
    float oppositeStick;
    float& inertia;
    float& oppositeInertia;
};

}  // namespace brambleton
