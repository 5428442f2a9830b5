/*
 * Counts the steps in which a block acts, to pin down when it rests and when it starts again.
 * Metronome turns each call of Act into a tick, and the tests compare the ticks gained with the
 * frames run: three frames at work give 3, three at rest give 0. The fixture hands each test a
 * piece that is already placed and active.
 */
#include "game/pieces/active_block.h"

#include "piece_fixture.h"

namespace brambleton {
namespace {

class Metronome : public ActiveBlock {
public:
    void Act(float) override { ++ticks; }
    void Activate() override { ++starts; }
    // Clears the ticks but not the starts, so the starts count over a whole test.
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

    // Right only while nothing resets the piece during these frames, since the ticks would then
    // start over from 0.
    int TicksIn(int frames) {
        const int before = piece.ticks;
        RunFrames(frames);
        return piece.ticks - before;
    }

    Metronome& piece = *Object::Create("Metronome")->Add<Metronome>();
};

TEST_F(ActiveBlockTest, RestsWhilePausedOrBehindTheScoreboard) {
    // Switching the component off and on must leave it acting once a step, neither silent nor
    // twice.
    piece.SetEnabled(false);
    piece.SetEnabled(true);
    EXPECT_EQ(TicksIn(3), 3);
    GameEventManager::SendEvent(PauseEvent{true});
    EXPECT_EQ(TicksIn(3), 0);
    // The scoreboard comes up before the pause ends, so the two rests overlap, and the end of one
    // must not wake the piece while the other lasts.
    GameEventManager::SendEvent(ScoreboardEvent{true});
    GameEventManager::SendEvent(PauseEvent{false});
    EXPECT_EQ(TicksIn(3), 0);
    GameEventManager::SendEvent(ScoreboardEvent{false});
    EXPECT_EQ(TicksIn(3), 3);
}

class Switch : public Component {
public:
    Routine SwitchOnInTheStep(Ref<ActiveBlock> block) {
        co_await NextStep();
        block->SetActive(true);
    }
};

TEST_F(ActiveBlockTest, SwitchedOnAfterALongRestItActsAtTheSameStepAsEver) {
    piece.SetActive(false);
    EXPECT_EQ(TicksIn(600), 0);
    piece.SetActive(true);
    EXPECT_EQ(TicksIn(1), 1);
    EXPECT_EQ(TicksIn(5), 5);

    // A switch that runs in the step before the block's own turn starts it in that step; one that runs after it,
    // in the next.
    Switch& before = *Object::Create("Before")->Add<Switch>();
    piece.SetActive(false);
    // Off here and on again after the routine has started, which puts the piece behind the switch
    // in the order of the step.
    piece.SetEnabled(false);
    before.StartRoutine(before.SwitchOnInTheStep(Ref<ActiveBlock>(&piece)));
    piece.SetEnabled(true);
    EXPECT_EQ(TicksIn(1), 1);

    piece.SetActive(false);
    RunFrames(60);
    Switch& after = *Object::Create("After")->Add<Switch>();
    after.StartRoutine(after.SwitchOnInTheStep(Ref<ActiveBlock>(&piece)));
    EXPECT_EQ(TicksIn(1), 0);
    EXPECT_EQ(TicksIn(1), 1);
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
    // The object outlives this call and is only disabled, so the reset could still wake it.
    piece.DestroySelf(false, false, false);
    GameEventManager::SendEvent(LevelResetEvent{});
    RunFrames(3);
    EXPECT_TRUE(piece.Disabled());
    EXPECT_FALSE(piece.Active());
}

}  // namespace
}  // namespace brambleton
