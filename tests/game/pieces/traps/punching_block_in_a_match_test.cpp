#include <fmt/format.h>

#include "engine/anim/animator.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/pieces/traps/punching_block.h"
#include "game/pieces/traps/punching_plant.h"
#include "game/saves/snapshots/quick_saver.h"
#include "game/saves/xml_document.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

constexpr int BlockID = 1'000'020;
constexpr Vec2 Block{-3, 2};

/// Free play: player 2 builds, and both run.
class PunchingBlockInAMatch : public MatchTest {
protected:
    using MatchTest::MatchTest;

    void SwitchToRunning(int number) {
        const auto runs = [=] { return CharacterOf(number).Enabled(); };
        if (PlaysHere(number)) HoldUntil(number, BackButton, runs);
        ASSERT_TRUE(WaitUntil(runs));
    }

    template <class Piece = PunchingBlock>
    static std::vector<Ref<Piece>> Blocks() {
        std::vector<Ref<Piece>> blocks;
        for (const Ref<Placeable>& piece : Placeable::AllPlaceables()) {
            if (Ref<Piece> block = piece.As<Piece>(); block && block->Placed()) blocks.push_back(block);
        }
        return blocks;
    }

    /// Where a character stands on the plate of an upright block.
    static Vec3 OnThePlate(const PunchingBlock& block) { return block.GetObject().LocalToWorld({0.5f, -0.2f, 0}); }
};

TEST_F(PunchingBlockInAMatch, EveryWayRoundTheyAreSavedRestoredPausedAndResetAndStillPunch) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    for (int turn = 0; turn < 4; ++turn) {
        for (const auto& [piece, height] : {std::pair{"punching_block", 6}, {"punching_plant", 10}}) {
            Template<Placeable>(fmt::format("pieces/traps/{}", piece))
                .Instantiate({.position = Vec3(-7 + 4 * turn, height, 0), .rotation = FromAngle(90.f * turn)})
                ->Place(2);
        }
    }
    RunSeconds(0.5);
    QuickSaver& saver = *Match().Find<QuickSaver>();
    const std::string saved = GetXmlString(*saver.GetCurrentXmlSnapshot(false));
    saver.QuickClear(true);
    RunSeconds(0.2);
    EXPECT_TRUE(Blocks().empty());
    EXPECT_TRUE(Blocks<PunchingPlant>().empty());
    ASSERT_TRUE(saver.LoadXmlSnapshotFromString(saved));
    RunSeconds(0.5);
    const std::vector<Ref<PunchingBlock>> restored = Blocks();
    const std::vector<Ref<PunchingPlant>> plants = Blocks<PunchingPlant>();
    ASSERT_EQ(restored.size(), 4u);
    ASSERT_EQ(plants.size(), 4u);
    for (int turn = 0; turn < 4; ++turn) {
        EXPECT_NEAR(std::remainder(restored[turn]->GetObject().Angle() - 90.f * turn, 360.f), 0, 0.01f);
        EXPECT_NEAR(std::remainder(plants[turn]->GetObject().Angle() - 90.f * turn, 360.f), 0, 0.01f);
    }

    SwitchToRunning(1);
    SwitchToRunning(2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    RunSeconds(0.5);
    for (const Ref<PunchingBlock>& block : restored) {
        EXPECT_TRUE(block->Active());
        block->Punch(false);
    }
    RunSeconds(0.2);
    GameEventManager::SendEvent(PauseEvent{true, 1});
    RunSeconds(0.5);
    for (const Ref<PunchingBlock>& block : restored) EXPECT_TRUE(block->Punching()) << "held out by the pause";
    GameEventManager::SendEvent(PauseEvent{false, 1});
    GameEventManager::SendEvent(LevelResetEvent{});
    RunSeconds(1);
    for (const Ref<PunchingBlock>& block : restored) {
        EXPECT_TRUE(block->Active());
        EXPECT_FALSE(block->Punching());
        EXPECT_EQ(block->gloveAnimator->StateName(), "Ready");
    }
    for (const Ref<PunchingPlant>& plant : plants) EXPECT_TRUE(plant->Active());

    Character& runner = CharacterOf(1);
    runner.PositionCharacter(OnThePlate(*restored[0]), false);
    ASSERT_TRUE(WaitUntil([&] { return runner.Dying(); }, 3));
    EXPECT_EQ(runner.LastDeath, "PunchingBlock");
    Screenshot("punching_block_in_a_match");
}

class PunchingBlockOnline : public PunchingBlockInAMatch {
protected:
    PunchingBlockOnline() : PunchingBlockInAMatch(2) {}
};

TEST_F(PunchingBlockOnline, AStepThatOnePeerFeelsPunchesOnAllAndTheGloveThrowsEveryCopy) {
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    Ref<Placeable> placed =
        Template<Placeable>("pieces/traps/punching_block").Instantiate({.position = Vec3(Block, 0)});
    placed->ID = BlockID;
    placed->Place(1);
    peers.Meet();
    SwitchToRunning(1);
    SwitchToRunning(2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    RunSeconds(2);  // Past the grace of a runner who has just come in.
    peers.Meet();

    // The guest's runner steps on the plate: only the guest's plate feels it, and the host hears of it.
    Ref<PunchingBlock> block = placed.As<PunchingBlock>();
    Character& runner = CharacterOf(2);
    if (PlaysHere(2)) runner.PositionCharacter(OnThePlate(*block), false);
    bool died = false, thrown = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            died = died || runner.Dying();
            thrown = thrown || runner.GetObject().Position().x > Block.x + 4;
            return block->Punching() && thrown && (died || !PlaysHere(2));
        },
        3))
        << "punching " << block->Punching() << ", thrown " << thrown << ", died " << died << ", at "
        << runner.GetObject().Position().x;
    if (PlaysHere(2)) {
        EXPECT_EQ(runner.LastDeath, "PunchingBlock");
    }
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
