/*
 * Checks the wrecking ball, which is a SwingingAxe set up from its own template. The first fixture
 * puts a single ball over the course and lets it kill the hero, then looks at the throw, the
 * points and the death count. The second test places balls of player 2 in a real match and takes
 * them through saving, restoring, swinging, pausing and resetting.
 */
#include "../pieces_in_a_match.h"
#include "engine/anim/animator.h"
#include "game/character/life_fixture.h"
#include "game/core/events/match_events.h"
#include "game/net/messages/match_messages.h"
#include "game/pieces/traps/blades/swinging_axe.h"

namespace brambleton {
namespace {

constexpr int Owner = 2;

/// The course with a wrecking ball of player 2 hanging over the floor, ready for the run.
class WreckingBallOnTheCourse : public LifeTest {
protected:
    Ref<SwingingAxe> Put(Vec2 position, float angle = 0) {
        // The course may have spikes of its own, which could kill the hero before the ball does.
        // They are found only while they exist, so a later call in the same test skips this.
        if (Ref<Object> spikes = Scene::FindNamed("Spikes")) spikes->Destroy();
        Ref<SwingingAxe> ball = Template<Placeable>("pieces/traps/wrecking_ball")
                                    .Instantiate({.position = Vec3(position, 0), .rotation = FromAngle(angle)})
                                    .As<SwingingAxe>();
        RunSeconds(0.1);
        ball->Place(Owner, false, true);
        // No match phase does this for a ball placed by hand, so the run colliders and the swing
        // are switched on here, after Place.
        ball->SwitchColliderTo(ColliderModeEnum::RunPhase);
        ball->SetActive(true);
        return ball;
    }
};

TEST_F(WreckingBallOnTheCourse, ItThrowsItsVictimAsideWithoutAFreezeAndScoresForItsOwner) {
    struct Case {
        Vec2 mount;
        float angle;
    };
    // Hanging from a ceiling, and stood on its head with the ball sweeping the floor from above.
    const Case cases[] = {{{-6, 2.2f}, 0}, {{-6, -1.7f}, 180}};
    // Listening starts before the run and lasts over both cases, so the points of both deaths
    // gather in one list.
    HeardMessages<MsgPointAwarded> points;
    StartRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Ref<SwingingAxe> ball = Put(c.mount, c.angle);
        // The hero stands at the same x as the mount, in the path of the swing, and the throw is
        // measured from here.
        const Vec2 stood{-6, Course::Floor};
        PutSolesAt(Hero(), stood);
        ASSERT_TRUE(WaitUntil([&] { return Hero().Dying(); }, 4));
        EXPECT_EQ(Hero().LastDeath.name, "WreckingBall");
        // One frame after dying begins, the hero must already be free to fly.
        RunFrames(1);
        EXPECT_FALSE(Hero().DeathFrozen()) << "it is thrown at once";
        RunSeconds(0.3);
        EXPECT_GT(glm::distance(Soles(Hero()), stood), 0.6f) << "thrown aside by the ball";
        // The angle keeps the pictures apart: trap_wrecking_ball_0 and trap_wrecking_ball_180.
        Photograph(Hero(), fmt::format("trap_wrecking_ball_{}", c.angle));
        // The death has to run to its end before the hero is put away and the ball destroyed, or
        // the next case would begin with a hero still dying.
        ASSERT_TRUE(WaitUntil([&] { return Hero().Dead(); }, 4));
        Hero().Enable(false);
        StandAt(0);
        ball->GetObject().DestroyNow();
    }
    // One point for each death, so two in all; a ball that scored twice for one victim would fail
    // here.
    ASSERT_EQ(points.messages.size(), std::size(cases));
    for (const MsgPointAwarded& point : points.messages) {
        EXPECT_EQ(point.PlayerNumber, Owner);
        EXPECT_EQ(point.PointType, PointBlockType::trap);
    }
    EXPECT_EQ(Stat(Stats::DeathsByWreckingBall), std::size(cases));
}

/// Player 2 hangs one in every turn, and both run.
class WreckingBallInAMatch : public PiecesInAMatch {};

TEST_F(WreckingBallInAMatch, EveryWayRoundItIsSavedRestoredSwungPausedAndReset) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    const std::vector<Laid> laid = InRows({{"wrecking_ball", 4}}, 6);
    for (const Laid& ball : laid) {
        Template<Placeable>("pieces/traps/" + ball.piece)
            .Instantiate({.position = Vec3(ball.position + Vec2{0, 3}, 0), .rotation = FromAngle(ball.angle)})
            ->Place(2);
    }
    RunSeconds(0.5);
    // The balls were hung 3 above their places in the rows, so the layout given to the helper is
    // raised as well: a place at y 5 becomes 8.
    std::vector<Laid> raised = laid;
    for (Laid& ball : raised) ball.position.y += 3;
    const auto piecesOf = [](int player) {
        return PlacedBy(player, [](const Placeable& piece) { return piece.Name == "WreckingBall"; });
    };
    const std::vector<Ref<Placeable>> restored = SaveClearAndRestore(raised, piecesOf);
    ASSERT_FALSE(restored.empty());
    for (const Ref<Placeable>& piece : restored) EXPECT_EQ(piece->KillType, "WreckingBall");

    ASSERT_NO_FATAL_FAILURE(RunBoth());
    RunSeconds(1);
    ExpectActive(restored);
    for (const Ref<Placeable>& piece : restored) {
        EXPECT_EQ(piece->FindInChildren<Animator>()->StateName(), "Swing");
    }
    Screenshot("wrecking_balls_in_a_match");

    GameEventManager::SendEvent(PauseEvent{true, 1});
    // No frame runs between the event and this check, so the pause must stop the animators within
    // SendEvent itself.
    for (const Ref<Placeable>& piece : restored) EXPECT_EQ(piece->FindInChildren<Animator>()->Speed(), 0);
    RunSeconds(0.5);
    // The pause is lifted before the reset, so the balls are expected to be active again in a game
    // that runs.
    GameEventManager::SendEvent(PauseEvent{false, 1});
    GameEventManager::SendEvent(LevelResetEvent{});
    RunSeconds(1);
    ExpectActive(restored);
}

}  // namespace
}  // namespace brambleton
