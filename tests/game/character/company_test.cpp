/*
 * Checks how several characters share one course, first on one machine with a pad per player, then
 * over a network link. The couch tests start three characters two units apart, drive them through
 * their pads and compare sole positions, contacts and velocity. Pauses and menus reach the
 * characters as events sent through GameEventManager. The online test is executed by each peer
 * against the same numbered character, so one body holds both the owner's steps and the onlookers'
 * expectations.
 */
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "support/character_test.h"

namespace brambleton {
namespace {

class Couch : public CharacterTest {
protected:
    void SetUp() override { StartCourse(3); }

    float X(int index) const { return Soles(Hero(index)).x; }
};

TEST_F(Couch, EachPadMovesItsOwnAndTheyPassThroughEachOther) {
    Pad(0).Tilt({1, 0});
    RunSeconds(1);
    // Character 0 starts at 0 and ends beyond 7, so it has crossed the others at 2 and 4; their
    // exact equality shows they were not nudged on the way.
    EXPECT_GT(X(0), 7);
    EXPECT_EQ(X(1), 2);
    EXPECT_EQ(X(2), 4);
}

TEST_F(Couch, SolidCharactersBlockAndStack) {
    Mods().playerPlayerCollisions = true;
    Pad(0).Tilt({1, 0});
    RunSeconds(1);
    EXPECT_LT(X(0), X(1) - 0.6f);
    // The stick is let go before the stack is built, or the bottom character would walk out from
    // under the other two.
    Pad(0).Tilt({});

    StandAt(-10);
    PutSolesAt(Hero(1), {-10, 2});
    PutSolesAt(Hero(2), {-10, 5});
    RunSeconds(1.5);
    EXPECT_TRUE(Hero(1).OnGround() && Hero(2).OnGround());
    EXPECT_TRUE(Hero(0).IsBeingStomped());
    EXPECT_FALSE(Hero(2).IsBeingStomped());
    EXPECT_EQ(Hero(2).StandingOnCharacter(), &Hero(1));
    // The plain query gives the direct support, while the nested one follows the chain down: 2
    // stands on 1, 1 stands on 0, so the answer is 0.
    EXPECT_EQ(&Hero(2).StandingOnCharacterNested(), &Hero(0));

    // The collider is disabled, yet the query must still count all three characters inside its
    // box.
    Ref<Object> area =
        Spawn(R"(<object name="Area" position="-10 1"><BoxCollider size="2 6" enabled="false"/></object>)");
    EXPECT_EQ(Character::GetCharactersInCollider(*area->Find<Collider>()).size(), 3);

    Pad(2).Hold(JumpButton);
    RunSeconds(0.4);
    EXPECT_GT(Soles(Hero(2)).y, 5);
}

TEST_F(Couch, APauseHoldsThemInMidAirAndLetsGoAtNineTenths) {
    Pad().Hold(JumpButton);
    RunFrames(5);
    const Vec2 place = Soles(Hero());
    // Taken before the pause, because the release is measured against the speed the jump had at
    // this moment.
    const Vec2 velocity = Hero().chrRigidBody->Velocity();
    GameEventManager::SendEvent(PauseEvent{.Paused = true});
    RunSeconds(1);
    EXPECT_EQ(Soles(Hero()), place);

    GameEventManager::SendEvent(PauseEvent{.Paused = false});
    RunFrames();
    EXPECT_NEAR(Hero().chrRigidBody->Velocity().y, 0.9f * velocity.y, 0.001f);
}

TEST_F(Couch, ASoftPauseAndTheRulesMenuStopOnlyTheirOwnPlayer) {
    GameEventManager::SendEvent(SoftPauseEvent{.SoftPaused = true, .PlayerNumber = 1});
    GameEventManager::SendEvent(PlayerInGameRuleEvent(true, 2, false));
    // All three pads are tilted, so a character that stays put does so because of its pause and
    // not for want of input. The third has no pause and serves as the control.
    for (VirtualPad* pad : pads) pad->Tilt({1, 0});
    RunSeconds(0.5);
    EXPECT_EQ(X(0), 0);
    EXPECT_EQ(X(1), 2);
    EXPECT_GT(X(2), 6);

    GameEventManager::SendEvent(SoftPauseEvent{.SoftPaused = false, .PlayerNumber = 1});
    GameEventManager::SendEvent(PlayerInGameRuleEvent(false, 2, false));
    RunSeconds(0.5);
    EXPECT_GT(X(0), 2);
    EXPECT_GT(X(1), 4);
}

class CharactersOnline : public CharacterTest, public testing::WithParamInterface<LinkQuality> {
protected:
    CharactersOnline() : CharacterTest(3, GetParam()) {}
};

TEST_P(CharactersOnline, OtherPeersSeeARunSmoothly) {
    StartCourse();
    ASSERT_TRUE(WaitUntil([] { return CharacterNumbered(2) && !CharacterNumbered(2)->Frozen(); }));
    Character& runner = *CharacterNumbered(2);
    // True just on the peer whose own character is number 2; that peer gives the input and the
    // others watch.
    const bool mine = &runner == &Hero();
    EXPECT_EQ(runner.HasAuthority(), mine);
    RunSeconds(1);
    peers.Meet();

    if (mine) Pad().Tilt({-1, 0});
    ASSERT_TRUE(WaitUntil([&] { return Soles(runner).x < -2; }));
    while (Soles(runner).x > -18) {
        const float from = Soles(runner).x;
        RunFrames();
        // Distance per frame times 60 is speed in units per second. It must lie between 5 and 11,
        // so a frame may cover about 0.08 to 0.18 units; a stall or a jump to catch up fails here.
        ASSERT_NEAR((from - Soles(runner).x) * 60, 8, 3);
        ASSERT_NEAR(Soles(runner).y, Course::Floor, 0.02f);
    }
    EXPECT_EQ(runner.CurrentAnim(), AnimState::WALK);
    EXPECT_EQ(runner.FlipSpriteX(), -1);
    EXPECT_TRUE(runner.OnGround());

    RunSeconds(1.5);
    EXPECT_NEAR(Soles(runner).x, Course::Wall + 0.37f, 0.05f);
    peers.Meet();
    if (mine) runner.Freeze(true, false, false);
    EXPECT_TRUE(WaitUntil([&] { return !runner.Visible(); }));
    peers.Meet();
}

// The name depends on the index: 0 gives "Perfect", anything else "Poor". A third link quality
// needs its own name here, as test names within a suite must be unique.
INSTANTIATE_TEST_SUITE_P(Link, CharactersOnline, testing::Values(LinkQuality::Perfect, LinkQuality::Poor),
                         [](const auto& link) { return link.index == 0 ? "Perfect" : "Poor"; });

}  // namespace
}  // namespace brambleton
