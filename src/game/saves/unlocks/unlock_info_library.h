#pragma once

#include <vector>

#include "engine/scene/objects/component.h"
#include "engine/system/containers.h"
#include "game/core/levels/level_name.h"
#include "game/core/types/animals.h"

namespace brambleton {

class UnLockInfo;

/// All that can be unlocked: one description for each animal, each outfit and each level. The first library lives
/// across scenes, and any later one removes itself.
///
/// A list that content leaves empty is made of the descriptions under the child "Characters", "Outfits" or "Levels".
class UnlockInfoLibrary : public Component {
public:
    void Describe(Fields& fields) override;

    /// With an error line when there is none.
    static Ref<UnlockInfoLibrary> Instance();

    Ref<UnLockInfo> GetCharacterUnlock(Animals character) const;
    Ref<UnLockInfo> GetLevelUnlock(LevelName level) const;

    /// The first of the animal's outfits with that bit.
    Ref<UnLockInfo> GetOutfitUnlock(Animals character, int outfitNumber) const;
    int GetNumOutfitsForAnimal(Animals animal) const;

    std::vector<Ref<UnLockInfo>> AllOutfitUnlocks;
    std::vector<Ref<UnLockInfo>> AllCharacterUnlocks;
    std::vector<Ref<UnLockInfo>> AllLevelUnlocks;

private:
    void OnCreate() override;
    void OnDestroy() override;

    void Fill();

    void TakeChildrenOf(const char* childName, std::vector<Ref<UnLockInfo>>& list) const;

    static inline Ref<UnlockInfoLibrary> instance;

    OrderedMap<Animals, Ref<UnLockInfo>> characterUnlocks;
    OrderedMap<Animals, std::vector<Ref<UnLockInfo>>> outfitUnlocks;
    OrderedMap<LevelName, Ref<UnLockInfo>> levelUnlocks;
};

}  // namespace brambleton
