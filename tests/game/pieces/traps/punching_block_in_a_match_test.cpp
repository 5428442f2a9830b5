/*
 * Plays punching blocks, punching plants and anvil droppers through matches instead of on a bare
 * course. The first fixture runs both players in one process and takes twelve pieces through save,
 * restore, run, pause and level reset before one block has to punch a real runner. The second runs
 * two peers that each make their own copy of a piece under one ID, so that what one peer triggers
 * has to show on the other's copy. There the calls to Meet mark the points that both peers must
 * reach before either goes on.
 */
#include "../pieces_in_a_match.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/pieces/traps/crushers/punching_block.h"
#include "game/pieces/traps/crushers/thwomp.h"

namespace brambleton {
namespace {

// Given to the piece on both peers, because a trigger message names its block by ID and each peer
// instantiates its own.
constexpr int BlockID = 1'000'020;
constexpr Vec2 Block{-3, 2};

/// Where a character stands on the plate of an upright block.
Vec3 OnThePlate(const PunchingBlock& block) {
    // A local point, so it moves and turns with the block: for an upright one at (-3, 2) it is
    // (-2.5, 1.8).
    return block.GetObject().LocalToWorld({0.5f, -0.2f, 0});
}

/// Player 2 builds, and both run.
class PunchingBlockInAMatch : public PiecesInAMatch {
protected:
    template <class Piece = PunchingBlock>
    static std::vector<Ref<Piece>> Placed() {
        std::vector<Ref<Piece>> pieces;
        for (const Ref<Placeable>& piece : Placeable::AllPlaceables()) {
            if (Ref<Piece> found = piece.As<Piece>(); found && found->Placed()) pieces.push_back(found);
        }
        return pieces;
    }

    // Also the callback by which SaveClearAndRestore finds the pieces to compare. The category
    // keeps out placed pieces that are not traps.
    static std::vector<Ref<Placeable>> PiecesOf(int player) {
        std::vector<Ref<Placeable>> pieces;
        for (const Ref<Placeable>& piece : Placed<Placeable>()) {
            if (piece->placedByPlayerNumber == player && piece->Category == PieceCategory::TRAP) {
                pieces.push_back(piece);
            }
        }
        return pieces;
    }
};

TEST_F(PunchingBlockInAMatch, EveryWayRoundTheyAreSavedRestoredPausedAndResetAndStillPunch) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    std::vector<Laid> laid;
    // Each turn is a column 4 further right, at x -7, -3, 1 and 5, turned by 0, 90, 180 and 270
    // degrees.
    for (int turn = 0; turn < 4; ++turn) {
        laid.push_back({"punching_block", {-7.f + 4 * turn, 6}, 90.f * turn});
        laid.push_back({"punching_plant", {-7.f + 4 * turn, 10}, 90.f * turn});
        laid.push_back({"anvil_dropper", {-7.f + 4 * turn, 14}, 90.f * turn});
    }
    LayOut("pieces/traps/", laid);
    RunSeconds(0.5);
    ASSERT_FALSE(SaveClearAndRestore(laid, PiecesOf).empty());
    // Fetched only after the restore, since the pieces that were laid out first have been cleared.
    const std::vector<Ref<PunchingBlock>> restored = Placed();

    ASSERT_NO_FATAL_FAILURE(RunBoth());
    RunSeconds(0.5);
    ExpectActive(PiecesOf(0));
    for (const Ref<PunchingBlock>& block : restored) block->Punch(false);
    for (const Ref<Thwomp>& thwomp : Placed<Thwomp>()) thwomp->SignalThwompTriggered();
    // Long enough for the gloves to be out when the pause comes.
    RunSeconds(0.2);
    GameEventManager::SendEvent(PauseEvent{true, 1});
    RunSeconds(0.5);
    for (const Ref<PunchingBlock>& block : restored) EXPECT_TRUE(block->Punching()) << "held out by the pause";
    GameEventManager::SendEvent(PauseEvent{false, 1});
    // Sent after the pause ends but with the punches unfinished, so the reset has something to
    // pull back.
    GameEventManager::SendEvent(LevelResetEvent{});
    RunSeconds(1);
    ExpectActive(PiecesOf(0));
    for (const Ref<Thwomp>& thwomp : Placed<Thwomp>()) EXPECT_EQ(thwomp->State(), ThwompState::REST);
    for (const Ref<PunchingBlock>& block : restored) {
        EXPECT_FALSE(block->Punching());
        EXPECT_EQ(block->gloveAnimator->StateName(), "Ready");
    }

    Character& runner = CharacterOf(1);
    // No call to Punch this time: the plate itself has to feel the runner, after all that the
    // block has been through.
    runner.PositionCharacter(OnThePlate(*restored[0]), false);
    ASSERT_TRUE(WaitUntil([&] { return runner.Dying(); }, 3));
    EXPECT_EQ(runner.LastDeath.name, "PunchingBlock");
    Screenshot("punching_block_in_a_match");
}

/// Two processes, with the same block on each.
class PunchingBlockOnline : public MatchTest {
protected:
    PunchingBlockOnline() : MatchTest(2) {}

    /// The same piece of player 1's on both peers, and both players running, past the grace of a runner who has
    /// just come in.
    Ref<Placeable> LayAndRun(const std::string& piece, Vec2 position) {
        StartMatch(GameMode::FREEPLAY);
        // EXPECT, because ASSERT needs a function that returns void. The tests assert on the
        // returned piece instead.
        EXPECT_TRUE(WaitForPhase(GamePhase::PLACE));
        Ref<Placeable> placed =
            Template<Placeable>("pieces/traps/" + piece).Instantiate({.position = Vec3(position, 0)});
        placed->ID = BlockID;
        placed->Place(1);
        peers.Meet();
        SwitchToRunning(1);
        SwitchToRunning(2);
        EXPECT_TRUE(WaitForPhase(GamePhase::PLAY));
        RunSeconds(2);
        peers.Meet();
        return placed;
    }
};

TEST_F(PunchingBlockOnline, AStepThatOnePeerFeelsPunchesOnAllAndTheGloveThrowsEveryCopy) {
    Ref<PunchingBlock> block = LayAndRun("punching_block", Block).As<PunchingBlock>();
    ASSERT_TRUE(block);

    // The guest's runner steps on the plate: only the guest's plate feels it, and the host hears of it.
    Character& runner = CharacterOf(2);
    if (PlaysHere(2)) runner.PositionCharacter(OnThePlate(*block), false);
    // Both are latched, since the death and the throw need not show in the same step as each
    // other.
    bool died = false, thrown = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            died = died || runner.Dying();
            // That is past x = 1, where the runner set off from -2.5, so a mere nudge does not
            // count.
            thrown = thrown || runner.GetObject().Position().x > Block.x + 4;
            // The death is asked for only on the peer that plays the runner; the other has to see
            // the punch and the throw.
            return block->Punching() && thrown && (died || !PlaysHere(2));
        },
        3))
        << "punching " << block->Punching() << ", thrown " << thrown << ", died " << died << ", at "
        << runner.GetObject().Position().x;
    if (PlaysHere(2)) {
        EXPECT_EQ(runner.LastDeath.name, "PunchingBlock");
    }
    peers.Meet();
}

TEST_F(PunchingBlockOnline, AnAnvilThatOnePeerLetsGoDropsOnAll) {
    Ref<Thwomp> thwomp = LayAndRun("anvil_dropper", {6, 6}).As<Thwomp>();
    ASSERT_TRUE(thwomp);
    // The host sees no one: it hears of the guest's sighting.
    if (peers.IsHost()) thwomp->anvilDropper->fieldOfViewCollider->SetEnabled(false);
    // The host's view must be off before the guest lets the anvil go, or the host's own sighting
    // could pass for the message.
    peers.Meet();
    if (!peers.IsHost()) thwomp->SignalThwompTriggered();
    // The fall is awaited first, because a dropper that never moved would be at REST as well.
    EXPECT_TRUE(WaitUntil([&] { return thwomp->State() == ThwompState::FALL; }, 3));
    EXPECT_TRUE(WaitUntil([&] { return thwomp->State() == ThwompState::REST; }, 10)) << "and climbs back";
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
