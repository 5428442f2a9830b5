#include "game/pieces/active_block.h"

#include "piece_fixture.h"

namespace brambleton {
namespace {

class Metronome : public ActiveBlock {
public:
    void Act(float) override { ++ticks; }
    void Activate() override { ++starts; }
    void Reset() override { ticks = 0; }

    int ticks = 0;
    int starts = 0;
};

class ActiveBlockTest : public PieceTest {
protected:
    ActiveBlockTest() {
        piece.Place(1);
        piece.SetActive(true);
    }

    int TicksIn(int frames) {
        const int before = piece.ticks;
        RunFrames(frames);
        return piece.ticks - before;
    }

    Metronome& piece = *Object::Create("Metronome")->Add<Metronome>();
};

TEST_F(ActiveBlockTest, RestsWhilePausedOrBehindTheScoreboard) {
    piece.SetEnabled(false);
    piece.SetEnabled(true);
    EXPECT_EQ(TicksIn(3), 3);
    GameEventManager::SendEvent(PauseEvent{true});
    EXPECT_EQ(TicksIn(3), 0);
    GameEventManager::SendEvent(ScoreboardEvent{true});
    GameEventManager::SendEvent(PauseEvent{false});
    EXPECT_EQ(TicksIn(3), 0);
    GameEventManager::SendEvent(ScoreboardEvent{false});
    EXPECT_EQ(TicksIn(3), 3);
}

TEST_F(ActiveBlockTest, PhaseStopsItAndLevelResetStartsItAgain) {
    piece.SetActive(true);
    RunFrames(3);
    StartPhase(GamePhase::PLAY);
    EXPECT_EQ(piece.ticks, 0);

    GameEventManager::SendEvent(LevelResetEvent{});
    RunFrames(2);
    EXPECT_EQ(piece.starts, 2);
    EXPECT_EQ(TicksIn(3), 3);
}

TEST_F(ActiveBlockTest, LevelResetLeavesADestroyedPieceAlone) {
    piece.DestroySelf(false, false, false);
    GameEventManager::SendEvent(LevelResetEvent{});
    RunFrames(3);
    EXPECT_TRUE(piece.Disabled());
    EXPECT_FALSE(piece.Active());
}

}  // namespace
}  // namespace brambleton
