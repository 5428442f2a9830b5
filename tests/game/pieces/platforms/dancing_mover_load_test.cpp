#include "../pieces_in_a_match.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/pieces/platforms/movers/dancing_mover.h"

namespace brambleton {
namespace {

/// Player 2 glues a trap with honey on to the far end of a record player; player 1 dances on its near end.
class DancingMoverCarriesGlue : public PiecesInAMatch, public testing::WithParamInterface<const char*> {
protected:
    using State = DancingMoverRecordPlayer::DancingMoverState;
    static constexpr PadButton DanceButton = BookButton;

    static std::vector<Ref<Placeable>> PiecesOf(int player) {
        return PlacedBy(player, [](const Placeable& piece) {
            return piece.Name == "DancingMover" || piece.Name == "Honey" || piece.Category == PieceCategory::TRAP;
        });
    }

    /// Put down as a cursor does, so that the round controller sees to the glue.
    static void Put(const std::string& name, Vec2 position) {
        Ref<Placeable> piece = Template<Placeable>("pieces/" + name).Instantiate({.position = Vec3(position, 0)});
        piece->PickUp();
        piece->EnablePlacement(false);
        RunFrames(2);
        EXPECT_TRUE(piece->CanPlace()) << name;
        piece->Place(2);
        RunFrames(3);
    }

    /// Player 1 hops on to the near end and dances for a second; gives how far the record player got.
    float DanceASecond(DancingMoverRecordPlayer& player) {
        PadOf(1).Hold(AcceptButton);
        SteerUntil(1, {1, 0}, [] { return CharacterOf(1).GetObject().Position().x > -5.4f; });
        PadOf(1).Release(AcceptButton);
        RunSeconds(0.5);
        PadOf(1).Hold(DanceButton);
        EXPECT_TRUE(WaitUntil([&] { return player.MovementState() == State::MOVE; }, 1));
        RunSeconds(1);
        PadOf(1).Release(DanceButton);
        return player.GetObject().LocalPosition().x;
    }
};

TEST_P(DancingMoverCarriesGlue, ATrapGluedOnItRidesAlongAndSlowsIt) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    const std::vector<Laid> laid = {{"platforms/dancing_mover", {-5, 1}, 0},
                                    {"items/honey", {-4, 2}, 0},
                                    {std::string("traps/") + GetParam(), {-4, 2}, 0}};
    for (const Laid& piece : laid) Put(piece.piece, piece.position);
    RunSeconds(0.3);
    const std::vector<Ref<Placeable>> restored = SaveClearAndRestore(laid, PiecesOf);
    ASSERT_EQ(restored.size(), laid.size());
    const Ref<DancingMovingMultipiecePlatform> mover = restored[0].As<DancingMovingMultipiecePlatform>();
    const Ref<Placeable> trap = restored[2];
    DancingMoverRecordPlayer& player = *mover->recordPlayer;
    ASSERT_TRUE(trap->Group) << "the honey holds it";
    const float ladenRatio = mover->calculateMassRatio();
    EXPECT_GT(ladenRatio, 1.3f) << "and the mover feels its weight";

    ASSERT_NO_FATAL_FAILURE(RunBoth());
    RunSeconds(0.5);
    const Vec3 start = CharacterOf(1).GetObject().Position();
    const Vec2 seat = trap->GetObject().Position2D() - player.GetObject().Position2D();
    const float laden = DanceASecond(player);
    EXPECT_GT(laden, 0.5f);
    EXPECT_LT(glm::distance(trap->GetObject().Position2D() - player.GetObject().Position2D(), seat), 0.01f)
        << "the trap keeps its seat on the record player";
    Screenshot(std::string("dancing_mover_carries_a_") + GetParam());

    // Without its load, the same dance takes it further.
    trap->DestroySelf(true, false, false);
    RunFrames(3);
    EXPECT_LT(mover->calculateMassRatio(), ladenRatio);
    GameEventManager::SendEvent(LevelResetEvent{});
    CharacterOf(1).PositionCharacter(start, false);
    RunSeconds(1);
    ASSERT_EQ(player.GetObject().LocalPosition().x, 0);
    EXPECT_GT(DanceASecond(player), laden * 1.15f);
}

// A shooter, and a trap that is all danger.
INSTANTIATE_TEST_SUITE_P(Traps, DancingMoverCarriesGlue, testing::Values("crossbow", "spike_ball"));

}  // namespace
}  // namespace brambleton
