#include "game/character/character.h"
#include "game/net/network_surrogate.h"
#include "game/pieces/traps/honey/bee_swarm.h"
#include "game/pieces/traps/honey/beehive.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

constexpr int HiveID = 1'000'020;
constexpr Vec2 Hive{-3, 0};

/// Two processes in free play, with the same beehive on each.
class BeehiveOnline : public MatchTest {
protected:
    BeehiveOnline() : MatchTest(2) {}

    static Ref<Beehive> TheHive() { return Placeable::FindByID(HiveID).As<Beehive>(); }
};

TEST_F(BeehiveOnline, TheHostGrantsTheGuestsTouchAndEveryPeerSendsTheSwarmAfterTheGuest) {
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    Ref<Placeable> hive = Template<Placeable>("pieces/traps/beehive").Instantiate({.position = Vec3(Hive, 0)});
    hive->ID = HiveID;
    hive->Place(1);
    peers.Meet();
    if (peers.IsHost()) Match().SpawnNetSurrogate(HiveID);
    ASSERT_TRUE(WaitUntil([] { return TheHive()->NetSurrogate; }));

    SwitchToRunning(1);
    SwitchToRunning(2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    RunSeconds(0.5);
    peers.Meet();

    // The guest's runner drops onto the hive: only the guest may ask, and the host answers every peer.
    Character& guest = CharacterOf(2);
    if (PlaysHere(2)) guest.PositionCharacter(Vec3(Hive + Vec2(0, 1.5f), 0), false);
    ASSERT_TRUE(WaitUntil([] { return TheHive()->Unleashed(); }, 3));
    EXPECT_EQ(TheHive()->followedCharacter.Get(), &guest);
    EXPECT_EQ(TheHive()->bees->Target().Get(), &guest);
    EXPECT_TRUE(WaitUntil([] { return TheHive()->Moving(); }, 3)) << "the swarm sets off after its birth";
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
