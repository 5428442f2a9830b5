/*
 * Runs the same test in two processes, with the same crossbow on each, to check that a shot has
 * one number on both and is ended on both by one message. Each process moves only the character it
 * plays, and `peers.Meet` lines the two up between steps, so that neither checks what the other
 * has yet to do.
 */
#include "game/character/life_fixture.h"
#include "game/net/messages/piece_messages.h"
#include "game/pieces/projectile.h"
#include "game/pieces/traps/launchers/projectile_launcher.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

// Both processes set this ID by hand, because messages name a launcher by it.
constexpr int CrossbowID = 1'000'020;
constexpr Vec2 Muzzle{-2, 1};
constexpr Vec2 Victim{2, 0.6f};

/// Two processes in free play, with the same crossbow on each.
class LaunchersOnline : public MatchTest {
protected:
    LaunchersOnline() : MatchTest(2) {}

    static Ref<ProjectileLauncher> Crossbow() { return Placeable::FindByID(CrossbowID).As<ProjectileLauncher>(); }

    HeardMessages<MsgProjectileDestroyed> spent;
};

TEST_F(LaunchersOnline, OnlyTheVictimsPeerKillsAndItsMessageNamesTheSameShotEverywhere) {
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    Ref<Placeable> crossbow = Template<Placeable>("pieces/traps/crossbow").Instantiate({.position = Vec3(Muzzle, 0)});
    crossbow->ID = CrossbowID;
    crossbow->Place(1);
    peers.Meet();

    SwitchToRunning(1);
    SwitchToRunning(2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    // The victim stands to the right, in the line of fire, and player 1 goes behind the crossbow,
    // where no bolt flies.
    if (PlaysHere(2)) CharacterOf(2).PositionCharacter(Vec3(Victim, 0), false);
    if (PlaysHere(1)) CharacterOf(1).PositionCharacter(Vec3(-8, 0.6f, 0), false);
    peers.Meet();

    EXPECT_TRUE(WaitUntil([] { return CharacterOf(2).Dying() || CharacterOf(2).Dead(); }, 4));
    EXPECT_FALSE(CharacterOf(1).Dying());
    peers.Meet();
    EXPECT_GE(Crossbow()->ShotsFired(), 1);
    ASSERT_TRUE(WaitUntil([&] { return !spent.messages.empty(); }, 1));
    EXPECT_EQ(spent.messages.front().LauncherID, CrossbowID);
    EXPECT_EQ(spent.messages.front().ProjectileNumber, 1) << "the first bolt, on the host as on the guest";
    // The cause of death is checked only where the victim is played.
    if (PlaysHere(2)) {
        EXPECT_EQ(CharacterOf(2).LastDeath.name, "Crossbow");
    }
    // Later bolts may be in the air by now; only the one that was reported spent must have
    // stopped.
    for (const Ref<Projectile>& bolt : Projectile::AllProjectiles) {
        if (bolt && bolt->Flying()) {
            EXPECT_NE(bolt->ProjectileNumber(), 1);
        }
    }
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
