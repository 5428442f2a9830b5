/*
 * Follows a character through the ways a run can end: hazards, traps, the pit, liquids, the clock,
 * giving up, retrying and reaching the goal. The tests lean on LifeTest to set up the run and to
 * walk the character into danger, then read its death state, the recorded cause, the saved
 * statistics and the events or messages sent. Dying comes first and Dead follows once the body has
 * settled, so many checks wait for the second after the first. Later tests change the respawn rule
 * or game mode after StartRun, which sets party mode itself.
 */
#include "engine/assets/localization.h"
#include "engine/ui/label.h"
#include "game/character/life/death_causes.h"
#include "game/character/life/hold_b_to_give_up.h"
#include "game/core/events/match_events.h"
#include "game/core/events/player_events.h"
#include "game/net/messages/match_messages.h"
#include "game/pieces/goal_block.h"
#include "game/stage/effects/drown_component.h"
#include "life_fixture.h"

namespace brambleton {

namespace {

class Death : public LifeTest {
protected:
    HoldBToGiveUp& Prompt() { return *Hero().FindInChildren<HoldBToGiveUp>(); }
    int Lives() { return Hero().AssociatedGamePlayer()->lives; }
    // Needs both a living character and a place within 0.1 of the start, so x = 9.95 counts but
    // merely being alive elsewhere does not.
    bool IsBackAtStart() { return !Hero().LocallyDead && std::abs(Soles(Hero()).x - Start) < 0.1f; }

    // Listens from the construction of the fixture, so a kill at any point of the test is counted.
    Heard<PlayerKilledEvent> kills;
};

TEST_F(Death, HazardFreezesTheBodyThenFlingsItAway) {
    StartRun();
    ASSERT_TRUE(RunIntoSpikes());
    const Vec2 impact = Hero().GetObject().Position2D();
    EXPECT_TRUE(Hero().DeathFrozen());
    // For this tenth of a second the body hangs where it was hit: it is already dying but not yet
    // dead.
    RunSeconds(0.1);
    EXPECT_NEAR(Hero().GetObject().Position().x, impact.x, 0.05f);
    EXPECT_FALSE(Hero().Dead());

    ASSERT_TRUE(WaitUntil([&] { return Hero().IsDeadAndSettled() && Hero().Dead(); }, 3));
    // The character ran leftwards into the spikes, so being flung away means ending no further
    // left than the impact.
    EXPECT_GE(Hero().GetObject().Position().x, impact.x - 0.05f);
    EXPECT_NEAR(Hero().GetObject().Position().y, Course::Floor + 0.42f, 0.1f);
    EXPECT_EQ(Hero().CurrentAnim(), AnimState::DIE);
    Photograph(Hero(), "life_dead");

    ASSERT_EQ(kills.events.size(), 1u);
    EXPECT_EQ(kills.events[0].Cause, "World");
    EXPECT_EQ(kills.events[0].Player, Hero().LocalPlayer.Get());
    EXPECT_EQ(Stat(Stats::DeathsByHazard), 1);
    EXPECT_EQ(Stat(Stats::TotalDeaths), 1);

    // Enabling must undo the whole death, which the walk afterwards proves.
    Hero().Enable(true);
    StandAt(0);
    Pad().Tilt({1, 0});
    RunSeconds(0.5);
    EXPECT_GT(Soles(Hero()).x, 2);
    EXPECT_FALSE(Hero().Dying() || Hero().Dead());
}

TEST_F(Death, InvincibilityKeepsOffHazardsButNotThePit) {
    StartRun();
    // The 100 seconds outlast the test, so the same protection is still running when the pit
    // kills.
    Hero().StartInvincibleTimer(100);
    EXPECT_FALSE(RunIntoSpikes());
    Hero().KillCharacter("Crossbow", true, 2, false);
    EXPECT_FALSE(Hero().Dying());

    ASSERT_TRUE(FallIntoPit());
    EXPECT_TRUE(WaitUntil([&] { return Hero().IsDeadAndDiedInPit(); }, 2.5));
    EXPECT_EQ(Hero().LastDeath.name, "Falling");
    EXPECT_EQ(Stat(Stats::DeathsByFalling), 1);
}

TEST_F(Death, TrapScoresForItsOwnerUnlessThatIsTheVictim) {
    HeardMessages<MsgPointAwarded> points;
    StartRun();
    // RunIntoSpikes walks to a fixed place. With the spikes gone, the trap put at that place is
    // what the character meets.
    Scene::FindNamed("Spikes")->Destroy();
    Ref<Placeable> trap = Template<Placeable>("pieces/traps/spike_ball").Instantiate({.position = Vec3(Spikes, 0, 0)});
    RunSeconds(0.1);
    trap->Place(2, false, true);
    trap->SwitchColliderTo(ColliderModeEnum::RunPhase);
    // Both deaths count as spike ball deaths, but the owner is first player 2 and then the victim.
    // Just the first awards a point, hence two deaths and one message.
    for (const int owner : {2, Hero().networkNumber}) {
        trap->placedByPlayerNumber = owner;
        Hero().Enable(false);
        ASSERT_TRUE(RunIntoSpikes());
        ASSERT_TRUE(WaitUntil([&] { return Hero().Dead(); }));
    }
    EXPECT_EQ(Stat(Stats::DeathsBySpikeBall), 2);
    ASSERT_EQ(points.messages.size(), 1u);
    EXPECT_EQ(points.messages[0].PlayerNumber, 2);
    EXPECT_EQ(points.messages[0].PointType, PointBlockType::trap);
}

TEST_F(Death, WaterAndLavaDrown) {
    StartRun();
    // The pit itself stays as it is; the added component alone changes the recorded cause from
    // falling to drowning.
    Ref<DrownComponent> liquid = Scene::FindNamed("Pit")->Add<DrownComponent>();
    for (const bool lava : {false, true}) {
        liquid->isLava = lava;
        Hero().Enable(false);
        ASSERT_TRUE(FallIntoPit());
        EXPECT_EQ(Hero().LastDeath.name, lava ? "Drowning_In_Lava" : "Drowning");
        EXPECT_TRUE(WaitUntil([&] { return Hero().IsDeadAndDiedInPit(); }));
    }
}

TEST_F(Death, RunClockEndsEvenAnInvincibleRun) {
    StartRun();
    Hero().StartInvincibleTimer(100);
    Hero().OnRunTimerHit();
    EXPECT_TRUE(Hero().Dead());
    // The clock makes the character dead at once, without a frame in between, and this is not
    // reported as a kill.
    EXPECT_TRUE(kills.events.empty());
}

TEST_F(Death, CausesAreCountedByKind) {
    SaveFileData& save = StatTracker::Instance().CreateSaveFileDataForMainUser();
    for (const DeathCause& cause :
         {Template<Placeable>("pieces/traps/crossbow")->KillCause(), DeathCause::Of(DeathKind::GaveUp),
          DeathCause::Of(DeathKind::RunTimer), DeathCause::Of(DeathKind::Lava), DeathCause::Of(DeathKind::World)}) {
        DeathCauses::Record(save, cause, Animals::FOX);
    }
    // One cause can raise more than one counter: the five records give 3 + 1 + 2 + 1 = 7 counts
    // over these four statistics.
    EXPECT_EQ(Stat(Stats::DeathsByTrap), 3);
    EXPECT_EQ(Stat(Stats::DeathsByArrow), 1);
    EXPECT_EQ(Stat(Stats::DeathsByHazard), 2);
    EXPECT_EQ(Stat(Stats::DeathsByFalling), 1);
}

TEST_F(Death, GivingUpTakesOneUnbrokenHold) {
    StartRun();
    HoldGiveUp(1.5);
    EXPECT_TRUE(Prompt().Visible());
    EXPECT_EQ(Prompt().text->Text(), "Give up");
    Photograph(Hero(), "life_give_up");
    LetGo();
    EXPECT_FALSE(Prompt().Visible());

    // The hold needs between 2.1 and 2.3 seconds. Had the earlier 1.5 been kept, the total of 3.6
    // would have killed the character already. The button stays down after this call, so the next
    // 0.2 seconds belong to the same hold.
    HoldGiveUp(2.1);
    EXPECT_FALSE(Hero().Dying());
    RunSeconds(0.2);
    EXPECT_EQ(Hero().LastDeath.name, "Suicide");
    EXPECT_EQ(Stat(Stats::DeathsBySuicide), 1);
}

TEST_F(Death, EachLifeIsOneAutomaticRespawn) {
    StartRun();
    GiveLives(RespawnMode::LivesPerRound, 1);
    ASSERT_TRUE(FallIntoPit());

    // As the round controller does, in every frame in which it is below the level.
    ASSERT_TRUE(WaitUntil([&] {
        if (Soles(Hero()).y < -10) Hero().OnHitLevelBottom();
        return IsBackAtStart();
    }));
    EXPECT_EQ(kills.events.size(), 1u);
    // The automatic respawn has used up the single life, 1 to 0.
    EXPECT_EQ(Lives(), 0);
    EXPECT_TRUE(Hero().Invincible());

    // Lets the invincibility that follows a respawn run out, since the spikes could not kill
    // before that.
    RunSeconds(1.1);
    ASSERT_TRUE(RunIntoSpikes());
    EXPECT_TRUE(WaitUntil([&] { return Hero().Dead(); }));
    // With no life left the character stays dead, and the count stops at 0 instead of going to -1.
    EXPECT_EQ(Lives(), 0);
}

TEST_F(Death, HoldingRespawnsUnlessTheStartIsCovered) {
    StartRun();
    GiveLives(RespawnMode::RespawnsPerRound, 2);
    ASSERT_TRUE(RunIntoSpikes());
    GameEventManager::SendEvent(HoldRespawnEvent{true});
    // The event keeps respawning blocked, so even three seconds of holding change nothing. The
    // button is not released, and the same hold brings the character back once the block is
    // lifted.
    HoldGiveUp(3);
    EXPECT_TRUE(Hero().Dead());

    GameEventManager::SendEvent(HoldRespawnEvent{false});
    EXPECT_EQ(Prompt().text->Text(), "Respawn");
    EXPECT_TRUE(WaitUntil([&] { return IsBackAtStart(); }, 0.7));
    EXPECT_EQ(Lives(), 1);

    // Still held, for longer than giving up takes, so a hold that carried over into the new life
    // would show.
    RunSeconds(3);
    EXPECT_FALSE(Hero().Dying()) << "the same hold went on to give up";
}

TEST_F(Death, InFreePlayTheHoldGoesBackToBuilding) {
    Heard<FreePlayPlayerSwitchEvent> switches;
    StartRun();
    Rules().SetGameMode(GameMode::FREEPLAY);
    RunSeconds(0.1);
    EXPECT_EQ(Prompt().text->Text(), "Build");
    Localization::SetCurrentLanguage("German");
    RunSeconds(0.1);
    EXPECT_EQ(Prompt().text->Text(), "Bauen") << "the offer follows the language";
    // The language is set through a static call and not on the character, so it is put back for
    // whatever compares English text next.
    Localization::SetCurrentLanguage("English");
    HoldGiveUp(0.7);
    EXPECT_FALSE(Hero().Enabled());
    ASSERT_EQ(switches.events.size(), 1u);
    EXPECT_EQ(switches.events[0].Phase, GamePhase::PLACE);
}

TEST_F(Death, InAChallengeTheHoldAsksOnceToRetry) {
    HeardMessages<MsgPlayerWantsToRetry> requests;
    StartRun();
    Rules().SetGameMode(GameMode::CHALLENGE);
    Hero().StartInvincibleTimer(100);
    HoldGiveUp(1.5);
    // The button stays down well after the request goes out, yet it must not be sent again.
    EXPECT_EQ(requests.messages.size(), 1u);

    // Agreeing to retry ends the run even though the invincibility timer is still going.
    Hero().CmdSetWantsToRetry(true);
    RunSeconds(0.1);
    EXPECT_TRUE(Hero().Dead());
    EXPECT_EQ(Hero().LastDeath.name, "Retry");
}

TEST_F(Death, GoalIsReachedOnceAndMakesItSafe) {
    Heard<PlayerSucceedEvent> arrivals;
    StartRun();
    StandAt(Course::Goal - 3);
    Pad().Tilt({1, 0});
    ASSERT_TRUE(WaitUntil([&] { return Hero().Success(); }, 2));
    // The stick is still tilted during this second, so arriving twice would add a second event.
    RunSeconds(1);
    EXPECT_EQ(arrivals.events.size(), 1u);
    EXPECT_EQ(Hero().LastDeath.name, "Won");
    EXPECT_EQ(Hero().LastFlagID, Scene::Find<GoalBlock>()->ID);

    Hero().KillCharacter("Crossbow", true, 2, true);
    EXPECT_FALSE(Hero().Dying());
}

TEST_F(Death, GoalIsIgnoredWhileGivingUp) {
    StartRun();
    StandAt(Course::Goal - 3);
    Pad().Tilt({1, 0});
    // Within 0.8 seconds the character walks from 3 before the goal to more than 1 past it with
    // the button down, so it crosses the goal during the hold.
    HoldGiveUp(0.8);
    EXPECT_GT(Soles(Hero()).x, Course::Goal + 1);
    EXPECT_FALSE(Hero().succeeding);
}

}  // namespace

}  // namespace brambleton
