#pragma once

#include <array>
#include <string>

#include "engine/render/images/image.h"
#include "engine/scene/objects/component.h"
#include "game/core/levels/level_name.h"
#include "game/core/types/animals.h"
#include "game/core/types/unlock_type.h"

namespace brambleton {

/// Describes an animal, an outfit or a level that can be unlocked, and who is to get it.
class UnLockInfo : public Component {
public:
    using UnlockType = brambleton::UnlockType;

    void Describe(Fields& fields) override;

    /// The name of what is unlocked, in the current language.
    std::string UpperString() const { return GetTextStrings(true); }

    /// What kind of thing it is.
    std::string LowerString() const { return GetTextStrings(false); }

    /// Who gets it; empty without a `DisplayName`.
    std::string SteamNameString() const;

    /// Its bit in the animal's entry of "OutfitsUnlocked"; 0 if it is no outfit of that animal.
    int OutfitMaskNumber() const;

    std::string GetTextStrings(bool UpperOrLower) const;

    /// Tells the analytics hooks, with the receiver's total time in matches.
    void SendUnlockedAnalytic() const;

    Image itemSprite;
    UnlockType unlockType = UnlockType::Character;
    Animals AssociatedCharacter = Animals::NONE;
    LevelName AssociatedLevel = LevelName::FARM;
    std::string DisplayName;
    bool IsLocal = false;
    int forPlayerLocalNumber = 0;

private:
    /// By animal: the name of the outfit part, as `OutfitPartFlag` knows it. Only the associated animal's is read.
    std::array<std::string, AnimalSlotCount> parts;
};

}  // namespace brambleton
