/*
 * Feeds heroes and shots to animal cannons and checks that they are held, let go and sent along
 * the muzzle. The first tests use one hero on a course, where an unfrozen hero marks the end of
 * the stay inside. Later ones save and restore cannons in a match, and run two processes that must
 * both show the guest swallowed and fired. A cannon has to be placed, switched to its run
 * colliders, enabled and activated before it is fed.
 */
#include "game/pieces/transport/animal_cannon.h"

#include "../pieces_in_a_match.h"
#include "engine/anim/animator.h"
#include "game/character/life_fixture.h"
#include "game/core/events/match_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/pieces/items/coin.h"
#include "game/pieces/projectile.h"
#include "game/pieces/traps/launchers/projectile_launcher.h"

namespace brambleton {
namespace {

constexpr int Owner = 2;
constexpr float Air = 4;  ///< Height of the cannons' middles, over the course's floor.

class AnimalCannonTest : public LifeTest {
protected:
    /// Placed by `Owner` and running. Unturned, it fires up and to the right.
    static Ref<AnimalCannon> PutCannon(Vec2 position, float angle = 0, Vec3 scale = Vec3(1)) {
        Ref<AnimalCannon> cannon = Template<AnimalCannon>("pieces/transport/animal_cannon")
                                       .Instantiate({.position = ToVec3(position, 0), .rotation = FromAngle(angle)});
        cannon->GetObject().SetLocalScale(scale);
        RunFrames(1);
        cannon->Place(Owner, false, true);
        // Placing alone does not do this here: the test makes the switch to the run phase by hand,
        // as no match is there to do it.
        cannon->SwitchColliderTo(ColliderModeEnum::RunPhase);
        cannon->Enable();
        cannon->SetActive(true);
        return cannon;
    }

    /// Drops the hero into the cannon's mouth and waits until it is swallowed.
    [[nodiscard]] bool Feed(AnimalCannon& cannon) {
        // The position is given by the soles, so it lies 0.3 below the cannon's middle to bring
        // the body inside.
        PutSolesAt(Hero(), cannon.GetObject().Position2D() - Vec2(0, 0.3f));
        // Waits for both flags, so callers can take a hero who is no longer frozen as one that was
        // let go.
        return WaitUntil([&] { return Hero().InCannon() && Hero().Frozen(); }, 0.5);
    }

    static Vec2 Aim(const AnimalCannon& cannon) {
        // Taken from the cannon's own middle and launch point, so it stays right when the cannon
        // is turned or mirrored.
        return glm::normalize(Vec2(cannon.LaunchPosition() - cannon.GetObject().Position()));
    }

    static float Reentry() { return GameSettings::GetInstance().cannonRentryTimeOutPeriod; }
};

// One way to lay a cannon, with the facing expected of it: 1 for right and -1 for left.
struct Turn {
    float angle;
    Vec3 scale;
    int facing;
};

TEST_F(AnimalCannonTest, SwallowsTheHeroHidesItAndFiresItAlongTheMuzzleInEveryTurn) {
    StartRun();
    // Up and to the right becomes up-left at 90 degrees, down-left at 180 and down-right at 270,
    // which gives facings of -1, -1 and 1. Mirroring the unturned cannon gives up-left again, so
    // -1.
    for (const Turn& turn : {Turn{0, Vec3(1), 1}, Turn{90, Vec3(1), -1}, Turn{180, Vec3(1), -1}, Turn{270, Vec3(1), 1},
                             Turn{0, Vec3(-1, 1, 1), -1}}) {
        SCOPED_TRACE(testing::Message() << turn.angle << " mirrored " << (turn.scale.x < 0));
        Hero().Enable(true);
        const Ref<AnimalCannon> cannon = PutCannon({Start + 6, Air}, turn.angle, turn.scale);
        EXPECT_EQ(cannon->FacingDirection(), turn.facing);

        ASSERT_TRUE(Feed(*cannon));
        EXPECT_FALSE(Hero().Visible());
        // Noted before the optional photograph, whose 0.1 seconds are then part of the measured
        // stay.
        const double swallowed = Time::ExactNow();
        if (turn.angle == 0 && turn.scale.x > 0) {
            RunSeconds(0.1);
            Photograph(Hero(), "animal_cannon_loaded");
        }
        ASSERT_TRUE(WaitUntil([&] { return !Hero().Frozen(); }, 1));
        EXPECT_NEAR(Time::ExactNow() - swallowed, cannon->TimeToLaunch, 0.05);
        EXPECT_FALSE(Hero().InCannon());
        EXPECT_TRUE(Hero().Visible());
        EXPECT_TRUE(Hero().BoostEffect());
        EXPECT_NEAR(glm::distance(Hero().GetObject().Position(), cannon->LaunchPosition()), 0, 0.3f);

        RunFrames(2);
        // A dot product of 0.9 between unit vectors allows about 26 degrees off the aim, which
        // leaves room for gravity and the hero's own movement.
        EXPECT_GT(glm::dot(glm::normalize(Hero().Velocity()), Aim(*cannon)), 0.9f)
            << Hero().Velocity().x << ", " << Hero().Velocity().y;
        EXPECT_GT(glm::length(Hero().Velocity()), 10);
        if (turn.angle == 0 && turn.scale.x > 0) Photograph(Hero(), "animal_cannon_fired");
        // Every turn uses the same spot, so the old cannon must be gone before the next one is
        // placed.
        cannon->GetObject().DestroyNow();
        RunFrames(2);
    }
}

TEST_F(AnimalCannonTest, TakesNoOneBackBeforeTheReentryTimeButAnotherCannonTakesThemAtOnce) {
    StartRun();
    Hero().Enable(true);
    const Ref<AnimalCannon> first = PutCannon({Start + 4, Air});
    const Ref<AnimalCannon> second = PutCannon({Start + 8, Air});
    ASSERT_TRUE(Feed(*first));
    ASSERT_TRUE(WaitUntil([&] { return !Hero().Frozen(); }, 1));

    // Puts the hero straight back where the first cannon would normally swallow it, right after
    // being fired.
    PutSolesAt(Hero(), first->GetObject().Position2D() - Vec2(0, 0.3f));
    RunFrames(2);
    EXPECT_FALSE(Hero().InCannon()) << "just fired from it";
    // The waiting time belongs to one cannon and one hero, so the second cannon accepts the hero
    // while the first still refuses.
    ASSERT_TRUE(Feed(*second));
    ASSERT_TRUE(WaitUntil([&] { return !Hero().Frozen(); }, 1));

    // Counted from after the second shot, so the first cannon's waiting time has surely passed.
    RunSeconds(Reentry() + 0.05);
    EXPECT_FALSE(first->Holds(Hero()));
    EXPECT_TRUE(Feed(*first));
}

TEST_F(AnimalCannonTest, LeavesTheHeroAtTheMouthWhenTheMuzzleIsUnderARoof) {
    StartRun();
    Hero().Enable(true);
    const Ref<AnimalCannon> cannon = PutCannon({Start + 6, Air});
    AddBlock(Vec2(cannon->LaunchPosition()) + Vec2(0, 0.9f), {2, 0.4f});
    ASSERT_TRUE(Feed(*cannon));
    ASSERT_TRUE(WaitUntil([&] { return !Hero().Frozen(); }, 1));
    // With the launch point blocked, the hero is released at the cannon's middle instead of inside
    // the roof.
    EXPECT_NEAR(glm::distance(Hero().GetObject().Position(), cannon->GetObject().Position()), 0, 0.3f);
}

TEST_F(AnimalCannonTest, LetsTheHeroGoOnAResetARespawnOrWhenItIsDestroyed) {
    StartRun();
    // The three ways are a reset of the cannon, a respawn of the hero and the destruction of the
    // cannon. Each has to free a hero who is already inside.
    for (const int way : {0, 1, 2}) {
        SCOPED_TRACE(way);
        Hero().Enable(true);
        const Ref<AnimalCannon> cannon = PutCannon({Start + 6, Air});
        ASSERT_TRUE(Feed(*cannon));
        if (way == 0) cannon->Reset();
        if (way == 1) AnimalCannon::OnCharacterRespawned(Hero());
        if (way == 2) cannon->DestroySelf(true, false, false);
        EXPECT_FALSE(Hero().Frozen());
        // A respawn clears the flag itself, as it enables the character.
        if (way != 1) {
            EXPECT_FALSE(Hero().InCannon());
        }
        // After the destruction the reference may be empty, so the cannon is asked only if it
        // still exists.
        if (cannon) {
            EXPECT_FALSE(cannon->Holds(Hero()));
        }
        PutSolesAt(Hero(), {Start, Course::Floor});
        RunSeconds(0.6);
        // A fired hero shows the boost effect, so its absence after the wait means no launch
        // followed the release.
        EXPECT_FALSE(Hero().BoostEffect()) << "it was not fired";
        if (cannon) cannon->GetObject().DestroyNow();
        RunFrames(2);
    }
}

TEST_F(AnimalCannonTest, TurnsAShotThatPassesThroughItToTheMuzzleOnce) {
    StartRun();
    const Ref<AnimalCannon> cannon = PutCannon({Start + 8, Air});
    // The crossbow stands 4 units to the left of the cannon at the same height, so its bolt flies
    // level into it.
    const Ref<ProjectileLauncher> crossbow =
        Template<ProjectileLauncher>("pieces/traps/crossbow").Instantiate({.position = Vec3(Start + 4, Air, 0)});
    RunFrames(1);
    crossbow->Place(Owner, false, true);
    crossbow->SwitchColliderTo(ColliderModeEnum::RunPhase);
    crossbow->Enable();
    crossbow->SetActive(true);

    Ref<Projectile> bolt;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const Ref<Projectile>& shot : Projectile::AllProjectiles) {
                if (shot && shot->Flying()) bolt = shot;
            }
            // A cooldown of zero or more means the cannon has already dealt with this bolt, while
            // a negative one means it has no record of it.
            return bolt && cannon->GetCooldownTime(bolt->GetObject()) >= 0;
        },
        5));
    EXPECT_NEAR(glm::distance(bolt->GetObject().Position2D(), cannon->GetObject().Position2D()), 0, 0.25f);
    // Read before any more frames run, so that gravity has not yet bent the direction.
    const Vec2 boosted = bolt->Velocity();
    EXPECT_GT(glm::dot(glm::normalize(boosted), Aim(*cannon)), 0.99f);
    EXPECT_NEAR(glm::length(boosted), cannon->boostProjectileStrength * 0.99f, 0.5f);
    RunFrames(3);
    EXPECT_GT(bolt->GetObject().Position().y, Air + 0.1f) << "it left upward";
    EXPECT_GT(glm::dot(glm::normalize(bolt->Velocity()), Aim(*cannon)), 0.99f) << "and was not boosted twice";

    GameEventManager::SendEvent(LevelResetEvent{});
    RunFrames(3);
    // The level reset has to clear the record of the bolt, which then reads as negative again.
    EXPECT_LT(cannon->GetCooldownTime(bolt->GetObject()), 0);
}

/// Player 2 builds in free play, and both run.
class AnimalCannonInAMatch : public PiecesInAMatch {
protected:
    static std::vector<Ref<Placeable>> PiecesOf(int player) {
        // Player 2 also places a coin, so the name check keeps it out of the list that is saved
        // and compared.
        return PlacedBy(player, [](const Placeable& piece) { return piece.Name == "AnimalCannon"; });
    }
};

TEST_F(AnimalCannonInAMatch, FiresARunnerIntoACoinAfterASaveAndWorksOnAfterAPauseAndAReset) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    // One on the floor in the runners' way, aimed at a coin; the others turned, out of reach overhead.
    const std::vector<Laid> laid = {{"animal_cannon", {-5, 1}, 0},
                                    {"animal_cannon", {0, 8}, 90},
                                    {"animal_cannon", {3, 8}, 180},
                                    {"animal_cannon", {6, 8}, 270}};
    LayOut("pieces/transport/", laid);
    // The coin is 2 across and 2 up from the floor cannon at (-5, 1), in the line of an unturned
    // shot.
    const Ref<Placeable> coin = Template<Placeable>("pieces/items/coin").Instantiate({.position = Vec3(-3, 3, 0)});
    coin->Place(2);
    RunSeconds(0.5);

    const std::vector<Ref<Placeable>> restored = SaveClearAndRestore(laid, PiecesOf);
    ASSERT_FALSE(restored.empty());
    // Looked up afresh, since the coin placed above was cleared along with the level and this is
    // the restored one.
    const std::vector<Ref<Coin>> coins = Scene::FindAll<Coin>();
    ASSERT_EQ(coins.size(), 1u);
    // Relies on the restored pieces keeping the order in which they were laid, with the floor
    // cannon first.
    const Ref<AnimalCannon> floorCannon = restored[0].As<AnimalCannon>();

    // A fatal failure inside a helper ends just that helper, so this makes it end the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(RunBoth());
    RunSeconds(1);
    ExpectActive(restored);
    Character& runner = CharacterOf(1);
    SteerUntil(1, {1, 0}, [&] { return runner.InCannon(); });
    ASSERT_TRUE(runner.InCannon());
    EXPECT_TRUE(floorCannon->Holds(runner));
    ASSERT_TRUE(WaitUntil([&] { return coins[0]->Carrier(); }, 2)) << "shot into the coin";
    EXPECT_EQ(coins[0]->Carrier().Get(), &runner);
    EXPECT_EQ(runner.CoinsCollected, 1);
    EXPECT_TRUE(runner.BoostEffect() || !runner.OnGround());
    Screenshot("animal_cannon_into_a_coin");

    PauseAndReset();
    ExpectActive(restored);
    SteerUntil(1, {1, 0}, [&] { return runner.InCannon(); });
    EXPECT_TRUE(runner.InCannon()) << "it takes runners again after the reset";
}

/// Two processes in free play, with the same cannon on each.
class AnimalCannonOnline : public MatchTest {
protected:
    // Both processes create their own copy of the cannon, and this shared number lets them mean
    // the same one.
    static constexpr int CannonID = 1'000'020;

    AnimalCannonOnline() : MatchTest(2) {}

    static Ref<AnimalCannon> Cannon() { return Placeable::FindByID(CannonID).As<AnimalCannon>(); }
};

TEST_F(AnimalCannonOnline, EveryPeerSeesTheGuestSwallowedAndFired) {
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    Ref<Placeable> cannon =
        Template<Placeable>("pieces/transport/animal_cannon").Instantiate({.position = Vec3(-5, 1, 0)});
    // Set before placing, so that the cannon is already known by the shared number when the
    // network part looks for it.
    cannon->ID = CannonID;
    cannon->Place(1);
    peers.Meet();
    // The host alone creates the network counterpart, and both processes then wait until their own
    // copy has it.
    if (peers.IsHost()) Match().SpawnNetSurrogate(CannonID);
    ASSERT_TRUE(WaitUntil([] { return Cannon()->NetSurrogate; }));

    SwitchToRunning(1);
    SwitchToRunning(2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    RunSeconds(0.5);
    peers.Meet();

    // Moved just in the process that plays the guest, so the other one has to learn of the landing
    // over the network.
    if (PlaysHere(2)) CharacterOf(2).PositionCharacter(Vec3(-5, 0.6f, 0), false);
    bool swallowed = false, fired = false;
    const Ref<Animator> animator = Cannon()->cannonAnimator;
    ASSERT_TRUE(animator);
    EXPECT_TRUE(WaitUntil(
        [&] {
            // The animator is in one state at a time, so each sighting is kept. The wait ends once
            // both have been seen.
            swallowed |= animator->StateName() == "Gulp";
            fired |= animator->StateName() == "Blast";
            return swallowed && fired;
        },
        3));
    EXPECT_TRUE(WaitUntil([] { return CharacterOf(2).GetObject().Position2D().x > -2; }, 2))
        << "it flies on every peer";
    EXPECT_FALSE(Cannon()->Holds(CharacterOf(1)));
    // Both processes meet once more, so that neither leaves while the other is still checking.
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
