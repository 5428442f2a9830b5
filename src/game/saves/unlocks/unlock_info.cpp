/*
 * Turns the description of one unlock into the words on the box's card, the bit stored in the
 * profile and the report to the analytics hooks. `unlockType` decides which of the associated
 * fields counts. For an outfit, the part's name becomes a one-bit number through OutfitMaskNumber,
 * and that number in turn finds the translated name, so the table of terms must stay in the order
 * of the bits.
 */
#include "game/saves/unlocks/unlock_info.h"

#include <bit>
#include <string_view>

#include "engine/assets/localization.h"
#include "engine/system/containers.h"
#include "game/character/art/outfits/outfit_parts.h"
#include "game/core/levels/level_title.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/profile_hooks.h"

namespace brambleton {
namespace {

// Indexed by the animal's number. The first slot belongs to no animal and has no field. Describe
// uses these as field names, so renaming one cuts off the data stored under it.
constexpr std::string_view PartFieldNames[AnimalSlotCount] = {
    "",          "VuzurezPart",  "HorsePart",  "SheepPart", "RaccoonPart", "ChameleonPart", "SquirrelPart",
    "BunnyPart", "ElephantPart", "MonkeyPart", "SnakePart", "HippoPart",   "TurtlePart",    "PandaPart",
    "FoxPart",   "PlatypusPart",
};

/// By animal and by outfit bit, from the lowest up.
constexpr std::string_view OutfitTerms[AnimalSlotCount][6] = {
    {},
    {"Vuzurez Mohawk", "Vuzurez Suspenders", "VuzurezFootballHelmet", "VuzurezArara"},
    {"Horse Top Hat", "Horse Bowtie", "HorseZebra", "HorseRaceDay"},
    {"Sheep Party hat", "Sheep Sash", "SheepGlasses", "BlackSheep"},
    {"Raccoon Crown", "Raccon NeckTie", "RaccoonHoodie", "RedPanda"},
    {"Chameleon Goggles", "Chameleon Cape", "ChameleonShirt", "Axolotl"},
    {"Squirrel Headphones", "Squirrel Rainboots", "SquirrelWingsuit", "Skunk"},
    {"Bunny Propeller", "Bunny Tutu", "BunnyUmbrella", "RegularBunny"},
    {"ElephantAerobics", "ElephantHeadband", "ElephantOxpecker", "Mammoth"},
    {"MonkeyLetterman", "MonkeyChefHat", "MonkeyBackpack", "RobotMonkey"},
    {"SnakeScarf", "SnakeCap", "SnakeHoverboard", "Cobra"},
    {"HippoBoots", "HippoFloaty", "HippoBalloon", "Triceratops"},
    {"TurtleNinjaStripes", "TurtleHelmet", "TurtlePirateCostume", "Armadillo"},
    {"PandaMailHat", "PandaMailBag", "PandaVikingHat", "Bear", "", "PandaVikingBody"},
    {"FoxHeadband", "FoxScarf", "FoxFireTail", "DireWolf"},
    {"PlatypusPan", "PlatypusHood", "PlatypusJesterBoots", "Toucan"},
};

// The last part of each "CharacterNames/" translation key, indexed by the animal's number.
constexpr std::string_view CharacterTerms[AnimalSlotCount] = {
    "",         "Vuzurez", "Horse", "Sheep", "Raccoon", "Chameleon", "Squirrel", "Bunny",
    "Elephant", "Monkey",  "Snake", "Hippo", "Turtle",  "Panda",     "Fox",      "Platypus",
};

// Guards the lookups by a single animal in this file. `NONE` and numbers outside the run are
// refused before they can index a table or `parts`.
bool IsRealAnimal(Animals animal) {
    return animal >= Animals::VUZUREZ && animal <= Animals::PLATYPUS;
}

// Takes a mask with exactly one bit and uses the bit's position as the index. For the horse, 4 is
// bit 2 and gives the key "UnlockableText/HorseZebra". A mask of 0, or of several bits such as 3,
// gives an empty name.
std::string OutfitName(Animals animal, int bit) {
    if (!IsRealAnimal(animal) || !std::has_single_bit(static_cast<unsigned>(bit))) return "";
    const int index = std::countr_zero(static_cast<unsigned>(bit));
    const std::span terms = OutfitTerms[ToInt(animal)];
    // Rows may have gaps or end early. The panda has no term for 16 but has one for 32, and 64
    // lies past the end of the row.
    if (!IsValidIndex(terms, index) || terms[index].empty()) return "";
    return Localization::Translate(fmt::format("UnlockableText/{}", terms[index]));
}

// Adds up the set bits over all animals, so masks of 5 and 3 make 4 outfits. Only the lowest eight
// bits of each mask count: 0x105 adds 2, not 3. A missing save counts as none.
int CountOutfits(const SaveFileData* save) {
    if (!save) return 0;
    int total = 0;
    for (const int mask : save->GetStat(Stats::OutfitsUnlocked).values)
        total += std::popcount(static_cast<unsigned>(mask) & 0xffu);
    return total;
}

}  // namespace

REGISTER_COMPONENT(UnLockInfo);

void UnLockInfo::Describe(Fields& fields) {
    fields.Optional("itemSprite", itemSprite);
    fields.Optional("unlockType", unlockType);
    fields.Optional("AssociatedCharacter", AssociatedCharacter);
    fields.Optional("AssociatedLevel", AssociatedLevel);
    fields.Optional("DisplayName", DisplayName);
    fields.Optional("IsLocal", IsLocal);
    fields.Optional("forPlayerLocalNumber", forPlayerLocalNumber);
    // Starts at 1 to pass over the slot that has no field name.
    for (int animal = 1; animal < AnimalSlotCount; ++animal) fields.Optional(PartFieldNames[animal], parts[animal]);
}

std::string UnLockInfo::SteamNameString() const {
    if (DisplayName.empty()) return "";
    return Localization::Translate("UnlockableText/ForPlayer") + " " + DisplayName;
}

// Only the associated animal's entry in `parts` is looked at, so names left in the other entries
// have no effect.
int UnLockInfo::OutfitMaskNumber() const {
    if (!IsRealAnimal(AssociatedCharacter)) return 0;
    return OutfitPartFlag(AssociatedCharacter, parts[ToInt(AssociatedCharacter)]);
}

// True asks for the name of the thing, false for the line that says what kind it is. A level
// without a name and a character that is no real animal get fixed English words, while an outfit
// without a known bit gives an empty string.
std::string UnLockInfo::GetTextStrings(bool UpperOrLower) const {
    switch (unlockType) {
        case UnlockType::Level: {
            if (!UpperOrLower) return Localization::Translate("UnlockableText/Level Unlock Lower Text");
            const std::string name = LocalizedLevelName(AssociatedLevel);
            return name.empty() ? "no Level?" : name;
        }
        case UnlockType::Outfit:
            if (!UpperOrLower) return Localization::Translate("UnlockableText/Outfit Unlock Lower Text");
            return OutfitName(AssociatedCharacter, OutfitMaskNumber());
        case UnlockType::Character:
            if (!UpperOrLower) return Localization::Translate("UnlockableText/Character Unlock Lower Text");
            if (!IsRealAnimal(AssociatedCharacter)) return "No Character. You found a bug";
            return Localization::Translate(
                fmt::format("CharacterNames/{}", CharacterTerms[ToInt(AssociatedCharacter)]));
    }
    // Reached only if `unlockType` holds none of the three values.
    return "";
}

// A missing save does not stop the report; it goes out with a play time and an outfit count of 0.
// Without hooks nothing is sent. The outfit count is read from the save, so the new outfit must be
// recorded first to be included.
void UnLockInfo::SendUnlockedAnalytic() const {
    const SaveFileData* save = StatTracker::Instance().GetSaveFileDataForLocalPlayer(forPlayerLocalNumber, false);
    const float playTime = save ? save->GetStat(Stats::TotalMatchTime).value : 0;
    ProfileHooks* reports = ProfileHooks::Find();
    if (!reports) return;
    switch (unlockType) {
        case UnlockType::Level: return reports->LevelUnlocked(AssociatedLevel, playTime);
        case UnlockType::Outfit:
            return reports->OutfitUnlocked(AssociatedCharacter, OutfitMaskNumber(), CountOutfits(save), playTime);
        case UnlockType::Character: return reports->CharacterUnlocked(AssociatedCharacter, playTime);
    }
}

}  // namespace brambleton
