/*
 * Shows one figure of one animal and handles clicks on two kinds of figure. getValue() chooses the
 * statistic by StatToTrack and reads the animal's element from an array in the main user's save. A
 * click on an unlock flips it at once, whereas a click on the outfits opens the outfit dialog,
 * which is given this display and reloads it after OK.
 */
#include "game/saves/viewer/stat_reader_character.h"

#include <algorithm>
#include <bit>

#include "engine/system/containers.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/unlocks/unlock_info_library.h"
#include "game/saves/viewer/sfr_outfit_select_logic.h"

namespace brambleton {
namespace {

// An array too short to hold the animal counts as 0.
int ElementOf(const SaveFileData& save, StatKey<StatCountArray> key, Animals animal) {
    const StatCountArray& stat = save.GetStat(key);
    return IsValidIndex(stat.values, ToInt(animal)) ? stat.values[ToInt(animal)] : 0;
}

}  // namespace

REGISTER_COMPONENT(StatReaderCharacter);

void StatReaderCharacter::Describe(Fields& fields) {
    fields.Required("StatToTrack", StatToTrack);
    fields.Required("Animal", Animal);
    fields.Operation<&StatReaderCharacter::OnClick>("OnClick");
}

std::string StatReaderCharacter::getValue() const {
    const SaveFileData& save = Save();
    switch (StatToTrack) {
        case StatType::Wins: return std::to_string(ElementOf(save, Stats::CharacterWins, Animal));
        case StatType::Goals: return std::to_string(ElementOf(save, Stats::CharacterSuccess, Animal));
        case StatType::Deaths: return std::to_string(ElementOf(save, Stats::CharacterDeaths, Animal));
        case StatType::Unlocked: return save.CheckStatBoolArray(Stats::CharactersUnlocked, ToInt(Animal)) ? "Y" : "N";
        case StatType::Outfits: {
            const UnlockInfoLibrary* library = UnlockInfoLibrary::Instance();
            const int outfits = library ? library->GetNumOutfitsForAnimal(Animal) : 0;
            const int mask = ElementOf(save, Stats::OutfitsUnlocked, Animal);
            // std::popcount takes only unsigned types; a negative mask is taken as no outfits, so
            // its sign bit is not counted.
            const int owned = mask < 0 ? 0 : std::popcount(static_cast<unsigned>(mask));
            // The owned number is capped by the outfits known. Mask 11 is binary 1011, so three
            // are owned: that reads "3/5" with five outfits known and "2/2" with two.
            return std::to_string(std::min(owned, outfits)) + "/" + std::to_string(outfits);
        }
    }
    return "0";
}

void StatReaderCharacter::OnClick() {
    if (StatToTrack == StatType::Unlocked) {
        StatBoolArray& unlocked = Save().GetStat(Stats::CharactersUnlocked);
        // An animal beyond the end of the array is left alone; a click does not make the array
        // longer.
        if (IsValidIndex(unlocked.values, ToInt(Animal))) unlocked.Set(ToInt(Animal), !unlocked.values[ToInt(Animal)]);
    }
    if (StatToTrack == StatType::Outfits) {
        // The mask changes only at OK, after the Reload() below has run, which is why the dialog
        // needs this display. With no dialog present the click just refreshes the text.
        if (SFROutfitSelectLogic* dialog = SFROutfitSelectLogic::Instance) dialog->Initialize(Animal, *this);
    }
    Reload();
}

}  // namespace brambleton
