/*
 * Plays a character on past its death under different post-death rules and checks what the body,
 * ghost or zombie can still do and when that ends. A test starts a run, kills the hero by a direct
 * call, the spikes or the pit, and then steers what remains through the pad or places it by hand.
 * Enable(false) clears what a death left behind, so it serves both as a last check and as the
 * reset between two deaths.
 */
#include "game/stage/effects/fly.h"
#include "life_fixture.h"

namespace brambleton {

namespace {

using AfterDeath = LifeTest;

TEST_F(AfterDeath, AgonyHopsCarryTheBodyToTheGoal) {
    StartRun(PostDeathBehaviors::Agony);
    StandAt(Course::Goal - 3);
    Hero().KillCharacter("Crossbow", false, 0, false);
    RunSeconds(0.8);

    Pad().Tilt({1, 0});
    Pad().Hold(SprintButton);
    // Thirty hops of 0.3 seconds give the body about nine seconds to get from three units before
    // the goal into it. The timer is checked after the winning hop too, so success has to come
    // before the agony runs out.
    for (int hop = 0; hop < 30 && !Hero().Success(); ++hop) {
        Pad().Tap(JumpButton);
        RunSeconds(0.3);
        EXPECT_GT(Hero().agonyTimer, 0);
    }
    EXPECT_TRUE(Hero().Success());
    EXPECT_TRUE(Hero().Dying());
}

TEST_F(AfterDeath, JetpackWhirlsTheBodyAboutAndBurnsOut) {
    StartRun();
    Mods().jetpackMode = true;
    ASSERT_TRUE(RunIntoSpikes());
    EXPECT_TRUE(WaitUntil([&] { return Hero().Jetpacking() && Soles(Hero()).y > 1; }, 2));
    EXPECT_TRUE(WaitUntil([&] { return Hero().Dead() && !Hero().Jetpacking(); }));
}

TEST_F(AfterDeath, GhostLeavesItsBodyAndWinsOnlyThroughIt) {
    StartRun(PostDeathBehaviors::Ghost);
    ASSERT_TRUE(RunIntoSpikes());
    ASSERT_TRUE(WaitUntil([&] { return Hero().extraCorpse && !Hero().Dying(); }));
    const Ref<Character> corpse = Hero().extraCorpse;
    const float place = corpse->GetObject().Position().x;
    EXPECT_TRUE(Hero().Dead());

    Pad().Tilt({1, 0});
    RunSeconds(0.5);
    EXPECT_GT(Soles(Hero()).x, place + 2);
    EXPECT_NEAR(corpse->GetObject().Position().x, place, 0.2f);
    EXPECT_EQ(corpse->CurrentAnim(), AnimState::DIE);
    EXPECT_EQ(corpse->FlipSpriteX(), -1);
    Photograph(Hero(), "life_ghost");
    EXPECT_FALSE(RunIntoSpikes());

    StandAt(Course::Goal - 2);
    Pad().Tilt({1, 0});
    RunSeconds(0.6);
    // The ghost covered more than two units in half a second above, so 0.6 seconds is enough to
    // reach the goal from here. It must not count until the corpse itself is put there.
    EXPECT_FALSE(Hero().succeeding);
    corpse->PositionCharacter({Course::Goal + 0.5f, 3, 0}, false);
    EXPECT_TRUE(WaitUntil([&] { return Hero().Success(); }, 2));

    Hero().Enable(false);
    RunSeconds(0.1);
    EXPECT_FALSE(corpse);
    EXPECT_FALSE(Hero().isGhost);
}

TEST_F(AfterDeath, GhostBelowTheLevelIsGone) {
    StartRun(PostDeathBehaviors::Ghost);
    ASSERT_TRUE(RunIntoSpikes());
    ASSERT_TRUE(WaitUntil([&] { return Hero().extraCorpse && !Hero().Dying(); }));
    Hero().OnHitLevelBottom();
    EXPECT_FALSE(Hero().isGhost);
    EXPECT_TRUE(Hero().IsDeadAndDiedInPit());
}

TEST_F(AfterDeath, ZombieRisesOnceWithItsFlies) {
    StartRun(PostDeathBehaviors::Zombie);
    ASSERT_TRUE(RunIntoSpikes());
    ASSERT_TRUE(WaitUntil([&] { return Hero().isZombie && !Hero().Dying(); }));
    EXPECT_TRUE(Hero().Invincible());
    EXPECT_TRUE(WaitUntil([&] { return Soles(Hero()).y > Course::Floor + 0.7f; }, 0.5));
    EXPECT_FALSE(Scene::FindAll<Fly>().empty());
    RunSeconds(1.1);
    Photograph(Hero(), "life_zombie");

    ASSERT_TRUE(RunIntoSpikes());
    ASSERT_TRUE(WaitUntil([&] { return Hero().Dead(); }));
    EXPECT_TRUE(Hero().zombieLocallyDead);
    // Both deaths count: the one that raised the zombie and the zombie's own.
    EXPECT_EQ(Stat(Stats::TotalDeaths), 2);

    Hero().Enable(false);
    EXPECT_FALSE(Hero().isZombie);
    EXPECT_TRUE(Scene::FindAll<Fly>().empty());
}

TEST_F(AfterDeath, NobodyRisesFromThePit) {
    StartRun();
    for (const PostDeathBehaviors rule : {PostDeathBehaviors::Ghost, PostDeathBehaviors::Zombie}) {
        Mods().PostDeathBehaviorMode = ToInt(rule);
        Hero().Enable(false);
        ASSERT_TRUE(FallIntoPit());
        ASSERT_TRUE(WaitUntil([&] { return Hero().Dead(); }));
        RunSeconds(0.2);
        EXPECT_FALSE(Hero().isGhost || Hero().isZombie || Hero().extraCorpse);
    }
}

}  // namespace

}  // namespace brambleton
