/*
 * Plays free play in two processes and checks that both agree on who wears a jetpack that the
 * guest touches. Each process runs the whole test body, and only what stands under PlaysHere(2) is
 * left to the one where player 2 plays. peers.Meet() brings the two together between laying,
 * running and touching. Neither can hold the other's objects, so pieces are looked up by id on
 * each side.
 */
#include "game/pieces/items/jetpack.h"
#include "game/pieces/items/jetpack_dispenser.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

constexpr int DispenserID = 1'000'010;
constexpr int JetpackIDs[] = {1'000'020, 1'000'030};
constexpr Vec2 Spot{-3, 1};

/// Two processes in free play, where the guest, player 2, takes the jetpacks.
class JetpackOnline : public MatchTest {
protected:
    JetpackOnline() : MatchTest(2) {}

    // Each process makes its own copy, and the shared id, set before Place, ties the copies
    // together. They meet before the host spawns the surrogate, so that both have laid the piece
    // by then.
    void Lay(const std::string& name, int id, Vec2 position) {
        Ref<Placeable> piece = Template<Placeable>("pieces/items/" + name).Instantiate({.position = Vec3(position, 0)});
        piece->ID = id;
        piece->Place(1);
        peers.Meet();
        if (peers.IsHost()) Match().SpawnNetSurrogate(id);
        ASSERT_TRUE(WaitUntil([=] { return Placeable::FindByID(id)->NetSurrogate; }));
    }

    static Ref<Jetpack> JetpackOf(int id) { return Placeable::FindByID(id).As<Jetpack>(); }
};

TEST_F(JetpackOnline, TwoTouchedAtOnceSendOneRequestAndLeaveTheOtherFree) {
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    for (const int id : JetpackIDs) Lay("jetpack", id, Spot);
    SwitchToRunning(1);
    SwitchToRunning(2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    RunSeconds(0.5);
    peers.Meet();

    if (PlaysHere(2)) {
        CharacterOf(2).PositionCharacter(Vec3(Spot, 0), false);
        RunFrames(3);
        // After three frames the request may still be open or already answered, so either state
        // counts as asked. One request gives 1 + 0 = 1, and asking for both would give 2.
        const int asked = int(JetpackOf(JetpackIDs[0])->PickupRequested() || JetpackOf(JetpackIDs[0])->Carrier()) +
                          int(JetpackOf(JetpackIDs[1])->PickupRequested() || JetpackOf(JetpackIDs[1])->Carrier());
        EXPECT_EQ(asked, 1) << "the second was never asked for, so it waits for no answer";
    }
    ASSERT_TRUE(WaitUntil([] { return CharacterOf(2).HasJetpack(); }, 3));
    RunSeconds(0.5);
    const int carried = int(bool(JetpackOf(JetpackIDs[0])->Carrier())) + int(bool(JetpackOf(JetpackIDs[1])->Carrier()));
    EXPECT_EQ(carried, 1);
    for (const int id : JetpackIDs) EXPECT_FALSE(JetpackOf(id)->PickupRequested());
    peers.Meet();
}

TEST_F(JetpackOnline, EveryPeerHandsOutTheSameJetpack) {
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    Lay("jetpack_dispenser", DispenserID, {Spot.x, Spot.y - 1});
    SwitchToRunning(1);
    SwitchToRunning(2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    const auto dispenser = [] { return Placeable::FindByID(DispenserID).As<JetpackDispenser>(); };
    ASSERT_TRUE(
        WaitUntil([&] { return dispenser()->CurrentJetpack() && dispenser()->CurrentJetpack()->NetSurrogate; }, 3));
    // Kept by id, so that the last check looks at this jetpack and not at whatever the dispenser
    // holds by then.
    const int id = dispenser()->CurrentJetpack()->ID;
    EXPECT_LT(id, 0);
    peers.Meet();

    if (PlaysHere(2)) CharacterOf(2).PositionCharacter(Vec3(Spot, 0), false);
    ASSERT_TRUE(WaitUntil([] { return CharacterOf(2).HasJetpack(); }, 3));
    const Ref<Jetpack> taken = JetpackOf(id);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->Carrier().Get(), &CharacterOf(2));
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
