#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/system/pending.h"
#include "game/character/animals.h"
#include "game/core/level_name.h"
#include "game/lobby/unlock_type.h"

namespace brambleton {

/// Describes an animal, an outfit or a level that can be unlocked.
class UnLockInfo : public Component {
public:
    int OutfitMaskNumber() const {
        Pending();
        return 0;
    }

    UnlockType unlockType{};
    Animals AssociatedCharacter{};
    LevelName AssociatedLevel{};
    std::string DisplayName;
    bool IsLocal = false;
    int forPlayerLocalNumber = 0;
};

}  // namespace brambleton
