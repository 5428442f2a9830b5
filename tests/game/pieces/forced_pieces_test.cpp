/*
 * Draws again and again from the named block groups under the scene's "Forced Pieces" object and
 * checks what comes out, once in a party match and once in a creative one. A draw yields a
 * template, whose name leads to the catalogue entry where category and kill type are checked. The
 * second half sets two block frequencies to zero in the shared game settings, has the groups
 * filter their pools again, and puts the frequencies back at the end.
 */
#include <functional>

#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pickable_block.h"
#include "game/pieces/catalogue/block_group.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/placeable.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

// Draws are random, so a piece that is absent from 40 of them is very likely, not certainly, out
// of the pool.
constexpr int Draws = 40;

class ForcedPieces : public MatchTest, public testing::WithParamInterface<GameMode> {
protected:
    static BlockGroup& Group(std::string_view name) {
        const Ref<Object> group = Match().GetObject().FindChild(fmt::format("Forced Pieces/{}", name));
        EXPECT_TRUE(group) << name;
        return *group->Find<BlockGroup>();
    }

    /// The names of what the group gives in many draws.
    static std::set<std::string> Drawn(BlockGroup& group) {
        // Repeated draws fold into one name, so the size of the set counts the different pieces
        // seen.
        std::set<std::string> names;
        for (int draw = 0; draw < Draws; ++draw) {
            const Ref<PickableBlock> pickable = group.GetRandomPickableBlockTemplate();
            EXPECT_TRUE(pickable);
            if (pickable) names.insert(pickable->placeableTemplate->Name);
        }
        return names;
    }
};

TEST_P(ForcedPieces, EachGroupGivesOnlyItsKindAndNothingThatTheRulesLeaveOut) {
    StartMatch(GetParam(), 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();

    const std::set<std::string> hazards = Drawn(Group("Start Hazards"));
    EXPECT_GT(hazards.size(), 1u) << "more than one hazard can be forced";
    for (const std::string& name : hazards) {
        const Placeable& piece = *catalogue.GetPlaceableByIndex(catalogue.GetIndexForPlaceable(name));
        EXPECT_EQ(piece.Category, PieceCategory::TRAP) << name;
        EXPECT_FALSE(piece.KillType.empty()) << name << " kills";
    }
    EXPECT_EQ(Drawn(Group("Teleporters")), std::set<std::string>{"Teleporter"});
    EXPECT_EQ(Drawn(Group("Honey")), std::set<std::string>{"Honey"});

    GameSettings& rules = GameSettings::GetInstance();
    const int spikeBall = catalogue.GetIndexForPlaceable("SpikeBall");
    const int honey = catalogue.GetIndexForPlaceable("Honey");
    // Kept because the settings are a singleton that outlives this test. The checks before the
    // restore are EXPECTs, which carry on after a failure, so the old values come back either way.
    const int spikeBallFrequency = rules.GetBlockFrequency(spikeBall), honeyFrequency = rules.GetBlockFrequency(honey);
    rules.SetBlockFrequency(spikeBall, 0);
    rules.SetBlockFrequency(honey, 0);
    // Has to follow the change of frequencies, since that is what the pool is filtered by.
    Group("Start Hazards").filterPool();
    Group("Honey").filterPool();
    EXPECT_FALSE(Drawn(Group("Start Hazards")).contains("SpikeBall"));
    // Honey is the one kind in this group, so a frequency of zero leaves it empty.
    EXPECT_FALSE(Group("Honey").HasBlocksAfterFiltering());
    rules.SetBlockFrequency(spikeBall, spikeBallFrequency);
    rules.SetBlockFrequency(honey, honeyFrequency);
}

INSTANTIATE_TEST_SUITE_P(Versus, ForcedPieces, testing::Values(GameMode::PARTY, GameMode::CREATIVE),
                         [](const testing::TestParamInfo<GameMode>& mode) {
                             return mode.param == GameMode::PARTY ? "Party" : "Creative";
                         });

}  // namespace
}  // namespace brambleton
