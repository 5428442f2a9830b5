/*
 * Checks the clocks of a match by running game time in measured steps and reading the state after
 * each one. The slow motion tests follow the global time scale that Timekeeper drives from its
 * sources, and the last test follows a RunTimer through hiding, showing, pausing and tripping.
 */
#include "engine/audio/audio.h"
#include "engine/ui/label.h"
#include "game/match/run_timer.h"
#include "game/stage/timekeeper.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

using Clocks = Playtest;

TEST_F(Clocks, SlowMotionEasesInHoldsThroughAPauseAndEndsAtGameSpeed) {
    Ref<Object> watch = Object::Create("Watch");
    Timekeeper::AddSlowMoSource(*watch, 0.25f, 2, 0.5f);
    RunSeconds(0.25);
    EXPECT_NEAR(Time::Scale(), 0.6f, 0.1f);
    RunSeconds(0.75);
    EXPECT_EQ(Time::Scale(), 0.25f);

    Timekeeper::PauseSlowMoSource(*watch);
    RunSeconds(5);
    Timekeeper::UnpauseSlowMoSource(*watch);
    // The five paused seconds do not count: 1 s before the pause and 0.9 s after it make 1.9 of
    // the source's 2 s. At 2.25 s the source is gone but the scale is still easing back.
    RunSeconds(0.9);
    EXPECT_EQ(Time::Scale(), 0.25f);
    RunSeconds(0.35);
    EXPECT_TRUE(Timekeeper::Slowing() && !Timekeeper::HasSource(*watch));
    RunSeconds(0.5);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(Timekeeper::Slowing());
}

TEST_F(Clocks, SceneChangeEndsSlowMotion) {
    Timekeeper::AddSlowMoSource(*Object::Create("Watch"), 0.25f, -1, 0.5f);
    RunSeconds(0.2);
    StartIn("Empty");
    RunFrames(2);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(Timekeeper::Slowing());
    EXPECT_TRUE(Audio::RunningLoops().empty());
}

TEST_F(Clocks, RunClockShowsLateIgnoresSlowMotionAndWaitsOutAPause) {
    Ref<RunTimer> clock = Template<RunTimer>("match/run_timer").Instantiate();
    Time::SetScale(0.5f);
    clock->OnStartRun(25, false);
    RunSeconds(4);
    EXPECT_FALSE(clock->Visible());
    RunSeconds(2);
    EXPECT_EQ(clock->FindInChildren<Label>()->Text(), "00:19.00");

    clock->PauseRun();
    RunSeconds(30);
    clock->UnpauseRun();
    // Six seconds ran before the pause, so this reaches 24.9 of 25 s, and the next step 25.1.
    RunSeconds(18.9);
    EXPECT_FALSE(clock->Tripped());
    RunSeconds(0.2);
    EXPECT_TRUE(clock->Tripped() && clock->Visible());
    RunSeconds(1);
    EXPECT_FALSE(clock->Visible());
}

}  // namespace
}  // namespace brambleton
