#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"
#include "game/character/animals.h"
#include "game/core/level_name.h"

namespace brambleton {

class UnLockInfo;

/// All that can be unlocked.
class UnlockInfoLibrary : public Component {
public:
    static Ref<UnlockInfoLibrary> Instance() {
        Pending();
        return nullptr;
    }
    Ref<UnLockInfo> GetCharacterUnlock(Animals) const {
        Pending();
        return nullptr;
    }
    Ref<UnLockInfo> GetOutfitUnlock(Animals, int /*outfitNumber*/) const {
        Pending();
        return nullptr;
    }
    Ref<UnLockInfo> GetLevelUnlock(LevelName) const {
        Pending();
        return nullptr;
    }
};

}  // namespace brambleton
