/*
 * Plays a two-player party match and checks that the open box holds only pieces whose frequency
 * step is above zero, first with two kinds allowed and then, a round later, with one. The fixture
 * writes to the shared game settings, which the match reads as it deals, and puts them back when
 * it is destroyed. Steps are set by catalogue index, while dealt pieces are compared by name.
 */
#include <gmock/gmock.h>

#include "engine/scene/scene.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pickable_block.h"
#include "game/match/game_control.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/placeable.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

/// A party match in the paddock, whose pieces the rules deal by their frequency steps.
class PartyBoxFrequencyTest : public MatchTest {
protected:
    PartyBoxFrequencyTest() {
        rules.UsePlaceTimer = true;
        rules.PlaceTime = 2;
        rules.partyBoxMode = PartyBoxMode::Standard;
        rules.DoublePartyBox = DoublePartyBox::Always;
        rules.SetGameLimitType(GameLimitType::NONE);
        rules.SetMaxScore(1000);
    }
    // Also undoes the block frequencies, since the whole settings object is written back.
    ~PartyBoxFrequencyTest() override { rules = kept; }

    /// The names of the pieces that lie in the open box.
    static std::vector<std::string> Dealt() {
        std::vector<std::string> names;
        for (const Ref<PickableBlock>& item : Scene::FindAll<PickableBlock>()) {
            if (item->InPartybox && item->Visible) names.push_back(item->placeableTemplate.Get()->Name);
        }
        return names;
    }

    /// Only these catalogue pieces at a step above 0.
    void DealOnly(const std::vector<std::string>& names) {
        const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
        for (int index = 0; index < catalogue.AllBlockListLength(); ++index) {
            const Placeable* piece = catalogue.GetPlaceableByIndex(index);
            // Pieces with a filter override keep whatever step they had. For the rest, a listed
            // name gives 9 and an unlisted one 0.
            if (piece && piece->FilterOverride.empty())
                rules.SetBlockFrequency(index, std::ranges::count(names, piece->Name) ? 9 : 0);
        }
    }

    // Returns the first index with this name, or -1 if no piece has it.
    int IndexOf(const std::string& name) const {
        const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
        for (int index = 0; index < catalogue.AllBlockListLength(); ++index) {
            const Placeable* piece = catalogue.GetPlaceableByIndex(index);
            if (piece && piece->Name == name) return index;
        }
        return -1;
    }

    GameSettings& rules = GameSettings::GetInstance();
    // A copy, not a reference, taken before the constructor body changes the rules.
    const GameSettings kept = GameSettings::GetInstance();
};

TEST_F(PartyBoxFrequencyTest, APieceAtStepZeroIsNeverDealtInTheNextRound) {
    const Placeable& crate = *PlaceableMetadataList::Instance()->GetPlaceableByIndex(0);
    const Placeable& plank = *PlaceableMetadataList::Instance()->GetPlaceableByIndex(2);
    DealOnly({crate.Name, plank.Name});
    StartMatch(GameMode::PARTY, 2);

    // Each() also matches an empty list, so waiting for four pieces keeps the next check from
    // passing on an empty box.
    ASSERT_TRUE(WaitUntil([] { return Dealt().size() >= 4; }, 30));
    EXPECT_THAT(Dealt(), testing::Each(testing::AnyOf(crate.Name, plank.Name)));
    RunSeconds(1.5);
    Screenshot("party_box_two_pieces");

    // Before the next box opens, the plank is taken out of it.
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    rules.SetBlockFrequency(IndexOf(plank.Name), 0);
    RunIntoPit(1);
    RunIntoPit(2);
    ASSERT_TRUE(WaitUntil([] { return Dealt().size() >= 4; }, 60));
    EXPECT_THAT(Dealt(), testing::Each(crate.Name));
    RunSeconds(1.5);
    Screenshot("party_box_one_piece");
    EXPECT_THAT(Dealt(), testing::Each(crate.Name));
}

}  // namespace
}  // namespace brambleton
