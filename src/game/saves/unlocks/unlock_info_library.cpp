/*
 * Keeps one lasting catalogue of the unlocks and finds them by character, by level, or by animal
 * and outfit number. The first library created becomes the shared instance and builds its maps at
 * once from the three lists. Lookups read only the maps, so a later change to a list does not show
 * in them.
 */
#include "game/saves/unlocks/unlock_info_library.h"

#include "engine/system/log.h"
#include "game/saves/unlocks/unlock_info.h"

namespace brambleton {

REGISTER_COMPONENT(UnlockInfoLibrary);

void UnlockInfoLibrary::Describe(Fields& fields) {
    fields.Optional("AllOutfitUnlocks", AllOutfitUnlocks);
    fields.Optional("AllCharacterUnlocks", AllCharacterUnlocks);
    fields.Optional("AllLevelUnlocks", AllLevelUnlocks);
}

// Logs and returns null before the first library is created or after it is destroyed, so callers
// must check.
Ref<UnlockInfoLibrary> UnlockInfoLibrary::Instance() {
    if (!instance) Log::Error("UnlockInfoLibrary instance is null!");
    return instance;
}

void UnlockInfoLibrary::OnCreate() {
    // A second library, such as one from a reloaded scene, removes itself and leaves the first
    // with its maps.
    if (instance) return GetObject().Destroy();
    instance = this;
    GetObject().KeepAcrossScenes();
    Fill();
}

// Round controllers look unlocks up while their scene is being made, so this cannot wait for the start.
void UnlockInfoLibrary::Fill() {
    // The lists must be complete before the maps are built from them.
    TakeChildrenOf("Characters", AllCharacterUnlocks);
    TakeChildrenOf("Outfits", AllOutfitUnlocks);
    TakeChildrenOf("Levels", AllLevelUnlocks);

    characterUnlocks.clear();
    outfitUnlocks.clear();
    levelUnlocks.clear();
    for (const Ref<UnLockInfo>& unlock : AllCharacterUnlocks) {
        // If two entries name the same character, the later one wins. Levels work the same way,
        // while outfits are gathered into a list for each animal.
        if (unlock) characterUnlocks[unlock->AssociatedCharacter] = unlock;
    }
    for (const Ref<UnLockInfo>& unlock : AllOutfitUnlocks) {
        if (unlock) outfitUnlocks[unlock->AssociatedCharacter].push_back(unlock);
    }
    for (const Ref<UnLockInfo>& unlock : AllLevelUnlocks) {
        if (unlock) levelUnlocks[unlock->AssociatedLevel] = unlock;
    }
}

void UnlockInfoLibrary::OnDestroy() {
    // A duplicate that destroys itself must not clear the real instance.
    if (instance == this) instance = nullptr;
}

// A list filled through its field is kept as it is. The children are only used for an empty one,
// inactive ones included.
void UnlockInfoLibrary::TakeChildrenOf(const char* childName, std::vector<Ref<UnLockInfo>>& list) const {
    const Ref<Object> holder = GetObject().FindChild(childName);
    if (!list.empty() || !holder) return;
    list = holder->FindAllInChildren<UnLockInfo>(Inactive::Include);
}

Ref<UnLockInfo> UnlockInfoLibrary::GetCharacterUnlock(Animals character) const {
    const Ref<UnLockInfo>* unlock = characterUnlocks.find(character);
    return unlock ? *unlock : nullptr;
}

Ref<UnLockInfo> UnlockInfoLibrary::GetLevelUnlock(LevelName level) const {
    const Ref<UnLockInfo>* unlock = levelUnlocks.find(level);
    return unlock ? *unlock : nullptr;
}

// The number is the outfit's mask bit, not its position: the third outfit is 4. The first match is
// returned.
Ref<UnLockInfo> UnlockInfoLibrary::GetOutfitUnlock(Animals character, int outfitNumber) const {
    const std::vector<Ref<UnLockInfo>>* outfits = outfitUnlocks.find(character);
    if (!outfits) return nullptr;
    for (const Ref<UnLockInfo>& unlock : *outfits) {
        if (unlock && unlock->OutfitMaskNumber() == outfitNumber) return unlock;
    }
    return nullptr;
}

// Counts the entries in the catalogue, not what a player has unlocked.
int UnlockInfoLibrary::GetNumOutfitsForAnimal(Animals animal) const {
    const std::vector<Ref<UnLockInfo>>* outfits = outfitUnlocks.find(animal);
    return outfits ? static_cast<int>(outfits->size()) : 0;
}

}  // namespace brambleton
