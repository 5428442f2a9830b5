/*
 * Hangs one anvil dropper over the course with `Hang` and follows its state from REST through FALL
 * to GROUNDED. The first test lets the hero set it off and checks the kill, the owner's point and
 * the climb home; the second sets it off by hand over a gap to measure its longest fall. Both
 * start the run before they hang the piece, and they wait for a state with a time limit instead of
 * counting frames.
 */
#include "engine/anim/animator.h"
#include "game/character/life_fixture.h"
#include "game/core/events/match_events.h"
#include "game/net/messages/match_messages.h"
#include "game/pieces/traps/crushers/thwomp.h"

namespace brambleton {
namespace {

constexpr int Owner = 2;

/// The course with an anvil dropper of player 2 hung over its floor, ready for the run.
class AnvilDropperTest : public LifeTest {
protected:
    Ref<Thwomp> Hang(Vec2 position) {
        // A course with no object of this name just skips the step.
        if (Ref<Object> spikes = Scene::FindNamed("Spikes")) spikes->Destroy();
        Ref<Thwomp> thwomp =
            Template<Placeable>("pieces/traps/anvil_dropper").Instantiate({.position = Vec3(position, 0)}).As<Thwomp>();
        RunSeconds(0.1);
        thwomp->Place(Owner, false, true);
        // The event goes out once the piece exists and is placed, since a piece made later could
        // not hear it.
        GameEventManager::SendEvent(StartPhaseEvent{GamePhase::PLAY});
        thwomp->SwitchColliderTo(ColliderModeEnum::RunPhase);
        thwomp->SetActive(true);
        return thwomp;
    }
};

TEST_F(AnvilDropperTest, ItDropsOnWhoeverPassesUnderAndClimbsBackToDropAgain) {
    HeardMessages<MsgPointAwarded> points;
    StartRun();
    Ref<Thwomp> thwomp = Hang({-4, 4.5f});
    const Object& anvil = thwomp->anvil->GetObject();
    // Read before anything sets the anvil off, as the height that both the climb and the reset
    // must return to.
    const float resting = anvil.Position().y;
    PutSolesAt(Hero(), {-4, Course::Floor});
    ASSERT_TRUE(WaitUntil([&] { return thwomp->State() == ThwompState::FALL; }, 1));
    ASSERT_TRUE(WaitUntil([&] { return Hero().Dying(); }, 2));
    EXPECT_EQ(Hero().LastDeath.name, "AnvilDropper");
    Photograph(Hero(), "anvil_dropper");
    ASSERT_TRUE(WaitUntil([&] { return thwomp->State() == ThwompState::GROUNDED; }, 2));
    const float landed = anvil.Position().y;
    EXPECT_LT(landed, Course::Floor + 0.5f) << "it lands on the floor";
    ASSERT_TRUE(WaitUntil([&] { return Hero().Dead(); }, 5));
    Hero().Enable(false);
    // The hero waits ten units from the anvil's x of -4, so that nobody stands below to set it off
    // again before it reaches REST.
    StandAt(6);
    ASSERT_TRUE(WaitUntil([&] { return thwomp->State() == ThwompState::REST; }, 5));
    EXPECT_NEAR(anvil.Position().y, resting, 0.02f) << "back in its hatch";
    ASSERT_EQ(points.messages.size(), 1u);
    EXPECT_EQ(points.messages.front().PlayerNumber, Owner);

    thwomp->SignalThwompTriggered();
    ASSERT_TRUE(WaitUntil([&] { return thwomp->State() == ThwompState::FALL; }, 1));
    // Reset comes in mid-fall and no frame runs before the checks, so it has to put back both
    // state and height at once.
    thwomp->Reset();
    EXPECT_EQ(thwomp->State(), ThwompState::REST);
    EXPECT_NEAR(anvil.Position().y, resting, 0.02f);
}

TEST_F(AnvilDropperTest, OverAGapItFallsItsFullHeightAndStopsInMidAir) {
    StartRun();
    Ref<Thwomp> thwomp = Hang({Course::WideGap + 4.5f, 4.5f});
    const float resting = thwomp->anvil->GetObject().Position().y;
    thwomp->SignalThwompTriggered();
    ASSERT_TRUE(WaitUntil([&] { return thwomp->State() == ThwompState::GROUNDED; }, 3));
    const float fallen = resting - thwomp->anvil->GetObject().Position().y;
    // The fall may end a little past its limit, by less than 0.2, but not short of it.
    EXPECT_GE(fallen, thwomp->anvil->fallMaxDistance - 0.01f);
    EXPECT_LT(fallen, thwomp->anvil->fallMaxDistance + 0.2f);
}

}  // namespace
}  // namespace brambleton
