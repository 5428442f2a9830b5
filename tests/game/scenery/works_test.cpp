/*
 * Steps the moving scenery of one stage through simulated time and compares positions, enabled
 * states and animator parameters with fixed bounds. The WorksProps tests load the scene alone,
 * while the WorksInAMatch test plays a party match on it and follows the scenery from building
 * into a run, through a pause and back to building. Objects are found by scene path through At(),
 * so the paths and the numbers in the checks depend on how the stage is laid out. Time is not
 * rewound inside a test, so later checks start from where the earlier ones left the scene.
 */
#include <fmt/format.h>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/scenery/movers/crane_move.h"
#include "game/scenery/movers/iceberg_move.h"
#include "game/scenery/movers/metal_plant_mover.h"
#include "game/scenery/movers/moving_level_block.h"
#include "game/scenery/movers/saw_spin_and_move.h"
#include "game/scenery/props/lab_flag_blocker.h"
#include "game/scenery/props/light_gradient_control.h"
#include "game/scenery/props/scrap_dropper.h"
#include "game/scenery/props/scrap_spawner.h"
#include "quick_rounds.h"
#include "support/expected_log.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

constexpr const char* Works = "test/stage/works";

// The path must name an object in the loaded scene, because the result of the lookup is
// dereferenced straight away.
Object& At(std::string_view path) {
    return *Scene::FindPath(path);
}

/// What runs whatever the phase: the scene alone.
class WorksProps : public Playtest {
protected:
    WorksProps() { StartIn(Works); }
};

// Both loops sample 600 frames and keep the extremes, so the turning points are checked without
// knowing the frame at which they fall.
TEST_F(WorksProps, TheRunningSawTurnsAtItsEndsAndTheVatsBobOrHoldAtTheTop) {
    const SawSpinAndMove& runner = *At("Runner").Find<SawSpinAndMove>();
    Object& saw = At("Runner");
    EXPECT_TRUE(runner.GoingLeft());
    float least = saw.Position().x;
    float most = least;
    const float turned = At("Saw").Angle();
    for (int frame = 0; frame < 600; ++frame) {
        RunFrames();
        least = std::min(least, saw.Position().x);
        most = std::max(most, saw.Position().x);
    }
    // The lowest x must lie between -0.4 and 0 and the highest between 6 and 6.4. The inner bounds
    // show that both ends were reached, the outer ones that the overshoot stays under 0.4.
    EXPECT_LT(least, 0) << "it runs left first, and turns once past 0";
    EXPECT_GT(least, -0.4f);
    EXPECT_GT(most, 6);
    EXPECT_LT(most, 6.4f);
    EXPECT_NE(At("Saw").Angle(), turned);

    const float top = At("Bobbing Vat").Position().y;
    float lowest = top;
    float highest = top;
    for (int frame = 0; frame < 600; ++frame) {
        RunFrames();
        lowest = std::min(lowest, At("Bobbing Vat").Position().y);
        highest = std::max(highest, At("Bobbing Vat").Position().y);
    }
    EXPECT_LT(lowest, -4);
    EXPECT_GT(highest, 1);
    EXPECT_LT(highest, 1.2f);

    // The 1200 frames already run give this vat the time for its climb. The exact comparison after
    // five more seconds passes only if it has come to rest, so a slow creep would fail as well.
    const float held = At("Rising Vat").Position().y;
    EXPECT_GT(held, -0.5f);
    RunSeconds(5);
    EXPECT_EQ(At("Rising Vat").Position().y, held) << "once at the top it never comes down";
}

TEST_F(WorksProps, TheBarrierBlinksEveryIntervalWhateverTheGame) {
    const LabFlagBlocker& barrier = *At("Barrier").Find<LabFlagBlocker>();
    const Collider& solid = *At("Barrier").Find<Collider>();
    const Drawable& look = *At("Barrier").Find<Drawable>();
    // It started with the scene, a frame or so ago.
    struct Check {
        double at;
        bool solid;
    };
    double now = 0;
    // The times lie 0.1 s before or after the changes expected at 2, 4 and 6 s, so the frame that
    // the scene had already run does not matter. They are totals, so the third check runs on by
    // 2.1 - 1.9 = 0.2 s.
    for (const Check& check : {Check{1, true}, Check{1.9, true}, Check{2.1, false}, Check{3.9, false}, Check{4.1, true},
                               Check{6.1, false}}) {
        RunSeconds(check.at - now);
        now = check.at;
        SCOPED_TRACE(fmt::format("at {} s", check.at));
        EXPECT_EQ(barrier.Solid(), check.solid);
        // Collider and drawable must both agree with the blocker's own state, or the barrier would
        // stop players unseen or show without being solid.
        EXPECT_EQ(solid.IsEnabled(), check.solid);
        EXPECT_EQ(look.IsEnabled(), check.solid);
    }
}

TEST_F(WorksProps, ScrapComesEveryFewSecondsTwoHundredTimesAndGoesIntoItsKiller) {
    const ScrapSpawner& spawner = *At("Scrap Yard").Find<ScrapSpawner>();
    // The checks at 4.9 s and at 4.9 + 0.2 = 5.1 s enclose the first spawn.
    RunSeconds(4.9);
    EXPECT_EQ(spawner.Spawned(), 0);
    RunSeconds(0.2);
    EXPECT_EQ(spawner.Spawned(), 1);
    // Just one piece has spawned by now, so the lookup by type can only mean that one. The Ref
    // tests false once the piece is destroyed, which the wait below relies on.
    const Ref<ScrapDropper> first = Scene::Find<ScrapDropper>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetObject().Position().x, 37.5f);
    EXPECT_NEAR(first->GetObject().Position().y, 30.5f, 0.3f) << "above the chute, a few frames down";
    ASSERT_TRUE(WaitUntil([&] { return !first; }, 10)) << "the chute's killer takes it";

    // Ten frames a second, so that a thousand seconds pass quickly.
    RunSeconds(1000, 10);
    EXPECT_EQ(spawner.Spawned(), ScrapSpawner::BlockCount);
    // Twenty seconds are about four times the wait for the first piece, so a spawner that went on
    // would show in the count.
    RunSeconds(20, 10);
    EXPECT_EQ(spawner.Spawned(), ScrapSpawner::BlockCount) << "and then no more";
}

TEST_F(WorksProps, ScrapThatNoKillerTakesIsGoneLongBeforeItsSpeedRunsOut) {
    const Ref<Object> stray = Template<>("scenery/scrap_block").Instantiate({.position = Vec3(-40, 0, 0)});
    const Ref<ScrapDropper> scrap = stray->Find<ScrapDropper>();
    float fastest = 0;
    // The loop ends as soon as the scrap is destroyed; the limit of 3000 frames keeps a piece that
    // stays from hanging the test.
    for (int frame = 0; frame < 3000 && scrap; ++frame) {
        fastest = std::max(fastest, std::abs(scrap->FallSpeed()));
        RunFrames();
    }
    EXPECT_FALSE(stray) << "gone once far out of any level";
    EXPECT_TRUE(std::isfinite(fastest));
}

TEST_F(WorksProps, TheWorkLightFollowsItsMarkersAndWritesOnlyWhenTheyMove) {
    const LightGradientControl& light = *At("Work Light").Find<LightGradientControl>();
    RunFrames(3);
    const Material& lit = *Material::Named("WorksLit");
    const Material& hsv = *Material::Named("WorksLitHSV");
    EXPECT_EQ(lit.gradientTop, 9);
    EXPECT_EQ(hsv.gradientBottom, -2);
    EXPECT_EQ(lit.gradientColor, Color::Parse("#ffc93c"));

    const int writes = light.Writes();
    RunFrames(30);
    EXPECT_EQ(light.Writes(), writes) << "still markers cost nothing";
    At("Work Light/Top").SetPosition(Vec3(0, 12, 0));
    RunFrames();
    EXPECT_EQ(lit.gradientTop, 12);
    EXPECT_EQ(hsv.gradientTop, 12);
    // One marker was moved, yet the count rises by two, in line with the two materials that take
    // on the new top.
    EXPECT_EQ(light.Writes(), writes + 2);
}

using WorksInAMatch = QuickRounds;

TEST_F(WorksInAMatch, TheCraneTheFloeAndTheConveyorRunWithTheRunHoldInAPauseAndRestWhilePlayersBuild) {
    StartMatch(GameMode::PARTY, 1, Works);
    const CraneMove& crane = *At("Crane").Find<CraneMove>();
    Animator& hook = *At("Crane/Beam/Hook").Find<Animator>();
    std::vector<Animator*> blocks;
    for (int i = 0; i < 3; ++i) blocks.push_back(At(fmt::format("Conveyor/Block{}", i)).Find<Animator>().Get());
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(blocks[i]->GetFloat("Offset"), i / 3.0f) << "a third apart";

    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    ASSERT_TRUE(WaitUntil([&] { return hook.GetBool("Moving"); }, 20));
    // This has to be read right after the hook starts, because 0.6 s later the blocks are expected
    // to run.
    EXPECT_EQ(blocks[0]->GetFloat("Speed"), 0) << "the plant starts a moment after the run";
    RunSeconds(0.6);
    for (const Animator* block : blocks) EXPECT_EQ(block->GetFloat("Speed"), 1);
    ASSERT_TRUE(WaitUntil([&] { return crane.Velocity().x > 0.5f; }, 3)) << "the trolley runs out";
    Animator& floe = *At("Floe/Ice").Find<Animator>();
    Animator& blade = *At("Floe/Ice/Blade").Find<Animator>();
    EXPECT_TRUE(floe.GetBool("Moving"));
    EXPECT_EQ(blade.GetFloat("Speed"), 1.5f);
    EXPECT_GT(glm::length(At("Floe").Find<IcebergMove>()->Velocity()), 0) << "the floe drifts with its riders";

    // A block of the conveyor carries its rider along the line.
    Character& rider = CharacterOf(1);
    Object& carrier = At("Conveyor/Block1");
    // The rider starts 0.6 above the block and has to land first; the two x positions are taken
    // after that, so the fall does not enter the comparison.
    rider.PositionCharacter(carrier.Position() + Vec3(0, 0.6f, 0), false);
    ASSERT_TRUE(WaitUntil([&] { return rider.IsStandingOn(&carrier); }, 2));
    const float riderFrom = rider.GetObject().Position().x;
    const float blockFrom = carrier.Position().x;
    RunSeconds(0.5);
    // Distances are compared instead of positions, as the rider need not stand at the block's
    // centre. The next check makes sure that the block moved at all, since a rider at rest on a
    // still block would pass this one.
    EXPECT_NEAR(rider.GetObject().Position().x - riderFrom, carrier.Position().x - blockFrom, 0.15f);
    EXPECT_GT(carrier.Position().x - blockFrom, 0.3f);
    EXPECT_NEAR(carrier.Find<MovingLevelBlock>()->GetPhysicsModifier().front()->Magnitude, 1.5f, 0.1f);

    Press(1, PauseButton);
    ASSERT_TRUE(WaitUntil([] { return GameState::GetInstance().Paused; }, 2));
    const Vec3 held = At("Crane/Beam/Hook").Position();
    const Vec3 block = At("Conveyor/Block0").Position();
    RunSeconds(1);
    EXPECT_EQ(At("Crane/Beam/Hook").Position(), held);
    EXPECT_EQ(At("Conveyor/Block0").Position(), block);
    EXPECT_EQ(floe.Speed(), 0);
    EXPECT_EQ(blade.Speed(), 0) << "the blade holds too";
    Press(1, PauseButton);
    ASSERT_TRUE(WaitUntil([] { return !GameState::GetInstance().Paused; }, 2));

    // Declared before the run is ended, and in scope until the test returns, so it covers the
    // whole way back to building.
    const ExpectedLog resetting("Resetting metal plant");
    RunIntoPit(1);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 30));
    EXPECT_FALSE(hook.GetBool("Moving"));
    for (const Animator* each : blocks) EXPECT_EQ(each->GetFloat("Speed"), 0);
    EXPECT_EQ(crane.Velocity(), Vec2(0));
    EXPECT_FALSE(floe.GetBool("Moving"));
}

}  // namespace
}  // namespace brambleton
