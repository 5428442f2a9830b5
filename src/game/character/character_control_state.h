#pragma once

#include "game/character/character.h"

namespace brambleton {

/// The private fields of `Character` for its input and pauses. Only the character's own sources include this, so that
/// changing a field here recompiles those that use it and nothing else.
struct Character::ControlState {
    CharacterInput input;
    float lastJumpDownTimer = 999;
    float cameraChangeTimeout = 0;
    Vec2 pauseVel;
    bool tempLockInput = false;
    bool paused = false;
    bool softPause = false;
    bool scoreboard = false;
    bool frozen = false;
    bool disabled = false;
    bool firstFrame = false;
};

}  // namespace brambleton
