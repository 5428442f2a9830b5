/*
 * Checks when a routine started on a component resumes, in what order several of them run, and
 * what ends them. Each test starts routines on `runner`, moves the game on with RunFrames or
 * RunSeconds, and compares `trace`, to which the routines add a word at each point they reach. One
 * string so shows both what ran and in which order. Routines are also nested, followed through
 * their handles, woken, stopped and stepped without an owner.
 */
#include <gmock/gmock.h>

#include <limits>

#include "engine/system/scope_exit.h"
#include "support/expected_log.h"
#include "support/scene_test.h"

namespace brambleton {
namespace {

class Runner : public Component {};

class RoutineTest : public SceneTest {
protected:
    Routine WaitEachWay() {
        trace += "start ";
        co_await NextStep();
        trace += Time::InStep() ? "step " : "? ";
        co_await EndOfFrame();
        trace += "end ";
        co_await NextFrame();
        trace += "frame ";
        co_await Nap(0.5f);
        // This wait cannot end, so the routine stays suspended until the test stops it.
        co_await Seconds(std::numeric_limits<float>::infinity());
        trace += "never ";
    }

    Routine Nap(float seconds) {
        // Lives in the coroutine's frame, so it writes "left " when the nap is over and also when
        // the routine is stopped halfway.
        ScopeExit leave([this] { trace += "left "; });
        co_await Seconds(seconds);
        trace += "woke ";
    }

    Routine Follow(RoutineHandle leader) {
        co_await leader;
        co_await RealSeconds(0.1f);
        trace += "followed ";
    }

    Routine DestroyOwner() {
        runner->GetObject().DestroyNow();
        trace += "survived ";
        co_await NextFrame();
        trace += "never ";
    }

    Routine Fail() {
        co_await NextFrame();
        throw std::runtime_error("ouch");
    }

    /// Waits for each moment in turn, then signs.
    Routine Sign(std::string name, std::vector<Wait::Kind> waits) {
        // The parameters are values because they live on in the coroutine's frame; a reference
        // could dangle once the first wait has suspended it.
        for (Wait::Kind kind : waits) co_await Wait{kind};
        trace += name;
    }

    Routine Nest(Routine inner) {
        co_await std::move(inner);
        trace += "after ";
    }

    Routine Sleep(std::string name, Wait then) {
        co_await UntilWoken(then);
        trace += name;
    }

    /// Signs after it wakes a sleeper in the step's walk.
    Routine WakeInStep(std::string name, size_t sleeper) {
        co_await NextStep();
        sleepers[sleeper].Wake();
        trace += name;
    }

    // Read only when a WakeInStep routine reaches its step, so a test may start the waker before
    // it fills these in.
    RoutineHandle sleepers[2];

    Ref<Runner> runner = Object::Create("Runner")->Add<Runner>();
    std::string trace;
};

TEST_F(RoutineTest, EachWaitEndsAtItsMoment) {
    runner->StartRoutine(WaitEachWay());
    // Starting runs the routine at once, up to its first wait.
    EXPECT_EQ(trace, "start ");
    RunFrames();
    EXPECT_EQ(trace, "start step end ");
    // The first of these frames ends NextFrame and only then begins the nap, so thirty frames fall
    // just short of its half second and one more ends it.
    RunFrames(30);
    EXPECT_EQ(trace, "start step end frame ");
    RunFrames();
    EXPECT_EQ(trace, "start step end frame woke left ");
    RunSeconds(5);
    EXPECT_THAT(trace, testing::EndsWith("left "));
    runner->StopAllRoutines();
}

TEST_F(RoutineTest, ThoseDueAtOneMomentRunInTheOrderOfStartingWhateverTheyWaitedForBefore) {
    using enum Wait::Kind;
    // All three come to wait for the step of the second frame, each by another way and at another moment.
    runner->StartRoutine(Sign("a", {EndOfFrame, NextStep}));
    // The step comes before the end of the frame, so this one reaches its second wait ahead of
    // "a", and yet "a" signs first.
    runner->StartRoutine(Sign("b", {NextStep, NextStep}));
    runner->StartRoutine(Sign("c", {NextFrame, NextStep}));
    RunFrames();
    EXPECT_EQ(trace, "");
    RunFrames();
    EXPECT_EQ(trace, "abc");
}

// In the first step "a" wakes "b", whose turn is still ahead, so it runs in the same walk. Then
// "d" wakes "c", whose turn has passed, so that one has to wait for the second step.
TEST_F(RoutineTest, OneWokenInAWalkRunsInItsTurnIfThatIsStillToCome) {
    runner->StartRoutine(WakeInStep("a", 0));
    sleepers[0] = runner->StartRoutine(Sleep("b", NextStep()));
    sleepers[1] = runner->StartRoutine(Sleep("c", NextStep()));
    runner->StartRoutine(WakeInStep("d", 1));
    RunFrames();
    EXPECT_EQ(trace, "abd");
    RunFrames();
    EXPECT_EQ(trace, "abdc");
}

TEST_F(RoutineTest, ASleeperWaitsForItsWakingAndThenForItsMoment) {
    RoutineHandle sleeper = runner->StartRoutine(Nest(Sleep("woke ", NextFrame())));
    RunSeconds(2);
    EXPECT_EQ(trace, "");
    EXPECT_TRUE(sleeper.IsRunning());
    // The handle is that of the outer routine, and the waking reaches the sleeper nested in it.
    sleeper.Wake();
    EXPECT_EQ(trace, "");
    RunFrames();
    EXPECT_EQ(trace, "woke after ");

    RoutineHandle stopped = runner->StartRoutine(Sleep("never ", EndOfFrame()));
    stopped.Stop();
    stopped.Wake();
    RoutineHandle orphan = runner->StartRoutine(Nest(Sleep("never ", NextStep())));
    runner->GetObject().DestroyNow();
    EXPECT_FALSE(orphan.IsRunning());
    orphan.Wake();
    RunFrames(2);
    EXPECT_EQ(trace, "woke after ");
}

TEST_F(RoutineTest, EndsWithItsOwnerButNotWhenThatIsDisabled) {
    runner->StartRoutine(Nap(0.1f));
    runner->SetEnabled(false);
    RunSeconds(0.2);
    EXPECT_EQ(std::exchange(trace, {}), "woke left ");

    RoutineHandle nap = runner->StartRoutine(Nest(Nap(0.1f)));
    runner->GetObject().SetActive(false);
    // Disabling the component above left its nap running, but deactivating the object ends the
    // routine for good: "left " comes without "woke ", and activating again revives nothing.
    runner->GetObject().SetActive(true);
    EXPECT_FALSE(nap.IsRunning());
    runner->StartRoutine(Nest(DestroyOwner()));
    RunSeconds(0.2);
    EXPECT_EQ(trace, "left survived ");
}

TEST_F(RoutineTest, StoppingOneFreesItsFollowerEvenWhileTimeStands) {
    Time::SetScale(0);
    RoutineHandle leader = runner->StartRoutine(Nap(0.1f));
    runner->StartRoutine(Follow(leader));
    RunSeconds(1);
    EXPECT_EQ(trace, "");
    // The nap counts scaled time and would never end at scale 0. Stopping it releases the
    // follower, whose own wait counts real time.
    leader.Stop();
    RunSeconds(0.2);
    EXPECT_EQ(trace, "left followed ");
}

TEST_F(RoutineTest, FailureEndsTheOuterRoutineAndIsLogged) {
    ExpectedLog failure("A routine of Runner on \"Runner\" failed: ouch");
    RoutineHandle outer = runner->StartRoutine(Nest(Fail()));
    RunFrames(3);
    EXPECT_FALSE(outer.IsRunning());
    EXPECT_EQ(trace, "");
}

TEST_F(RoutineTest, SteppedByHandItMovesOnlyWhenAsked) {
    Routine routine = Nest(Nap(0.1f));
    EXPECT_TRUE(routine.Step());
    EXPECT_TRUE(routine.Step());
    // The nap's tenth of a second is long over after this, but nothing moves without a call of
    // Step, which returns false once the routine is done.
    RunSeconds(1);
    EXPECT_EQ(trace, "");
    EXPECT_FALSE(routine.Step());
    EXPECT_EQ(trace, "woke left after ");
}

}  // namespace
}  // namespace brambleton
