#include "game/core/events/game_event_manager.h"
#include "game/core/events/piece_events.h"
#include "game/cursors/pickable_block.h"
#include "game/pieces/placeable.h"
#include "game/pieces/placeable_metadata_list.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

constexpr int Plank = 2;  ///< Its index in the catalogue.

template <int PeerCount>
class PlacementWith : public MatchTest {
protected:
    PlacementWith() : MatchTest(PeerCount, LinkQuality::Poor) {
        StartMatch(GameMode::FREEPLAY);
        EXPECT_TRUE(WaitForPhase(GamePhase::PLACE));
        RunSeconds(1);
    }

    /// As if the player had taken it from the book.
    Ref<Placeable> Take(int player, int index) {
        if (PlaysHere(player)) {
            const Ref<PickableBlock> item = PlaceableMetadataList::Instance()->GetPickableByIndex(index);
            GameEventManager::SendEvent(PickBlockEvent{player, Instantiate(*item, {.position = Vec3(0, 500, 0)})});
        }
        EXPECT_TRUE(WaitUntil([&] { return CursorOf(player).Piece() != nullptr; }));
        return CursorOf(player).Piece();
    }
};

using Placement = PlacementWith<1>;
using PlacementOnline = PlacementWith<2>;

TEST_F(Placement, PieceIsRefusedInTheGroundThenTurnedPlacedAndLifted) {
    Ref<Placeable> plank = Take(1, Plank);
    MoveCursorTo(1, {0, 0});
    Press(1, AcceptButton);
    RunSeconds(0.3);
    EXPECT_FALSE(plank->Placed());
    Screenshot("placing_refused");

    MoveCursorTo(1, {2, 5});
    Press(1, PadButton::RightBumper);
    RunSeconds(0.3);
    Press(1, AcceptButton);
    ASSERT_TRUE(WaitUntil([&] { return plank->Placed(); }));
    EXPECT_NEAR(std::abs(DeltaAngle(0, plank->GetObject().Angle())), 90, 0.01f);
    EXPECT_EQ(plank->GetObject().Position2D(), Vec2(2, 5));
    RunSeconds(0.1);
    Screenshot("placing_placed");

    Press(1, BackButton);
    ASSERT_TRUE(WaitUntil([] { return !CursorOf(1).Piece(); }));
    RunSeconds(0.3);
    Press(1, AcceptButton);
    EXPECT_TRUE(WaitUntil([&] { return CursorOf(1).Piece() == plank; }));
    EXPECT_TRUE(plank->PickedUp());
}

TEST_F(PlacementOnline, GuestsPieceLandsInTheSameCellEverywhere) {
    Ref<Placeable> plank = Take(2, Plank);
    MoveCursorTo(2, {-3, 4});
    RunSeconds(0.2);
    Press(2, AcceptButton);
    ASSERT_TRUE(WaitUntil([&] { return plank->Placed(); }));
    EXPECT_EQ(plank->GetObject().Position2D(), Vec2(-3, 4));
    EXPECT_EQ(plank->placedByPlayerNumber, 2);
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
