#pragma once

#include <memory>

#include "game/character/character.h"

namespace brambleton {

/// The private fields of `Character` for replaying a ghost. Only the character's own sources include this, so that
/// changing a field here recompiles those that use it and nothing else.
struct Character::ReplayState {
    std::shared_ptr<const GhostData> replayData;
    double replayStartTime = 0, replayPauseTime = 0;
    bool isReplay = false, isReplaying = false, replayPaused = false;
};

}  // namespace brambleton
