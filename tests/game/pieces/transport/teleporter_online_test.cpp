/*
 * Lays the same four teleporters in two processes and checks that both make the same pairs in the
 * same colours, then sends player 2 through one pair and watches the trip from each process. Both
 * processes run the same test body, with the host's and player 2's own steps set apart by
 * conditions. Meet and Share keep the two bodies in step, so both must reach those calls in the
 * same order.
 */
#include <cmath>

#include "game/pieces/transport/teleporter.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

constexpr int PadIDs[] = {1'000'110, 1'000'120, 1'000'130, 1'000'140};
constexpr Vec2 PadSpots[] = {{-6, 1}, {4, 1}, {-10, 6}, {8, 6}};

/// Two processes in free play, with the same four teleporters laid on each.
class TeleporterOnline : public MatchTest {
protected:
    TeleporterOnline() : MatchTest(2) {}

    static Ref<Teleporter> Pad(int index) { return Placeable::FindByID(PadIDs[index]).As<Teleporter>(); }

    /// A pad's partner and colour in one number, to compare with what another peer has.
    static uint64_t PairingOf(int index) {
        const Ref<Teleporter> pad = Pad(index);
        // Zero stands for a pad not yet found or paired, which is what the test's wait looks for.
        if (!pad || !pad->Destination) return 0;
        const Color color = pad->GridColor();
        uint64_t packed = static_cast<uint64_t>(pad->Destination->ID);
        for (const float component : {color.r, color.g, color.b, color.a}) {
            // Each component from 0 to 1 becomes a digit from 0 to 1000 in base 1001, so 0.5 adds
            // 500 and no component spills into the next. With IDs of about a million the result
            // stays near 10^18, within 64 bits.
            packed = packed * 1'001 + static_cast<uint64_t>(std::lround(component * 1'000));
        }
        return packed;
    }
};

TEST_F(TeleporterOnline, EveryPeerMakesTheSamePairsInTheSameColoursAndSeesTheGuestsTrip) {
    Teleporter::lastColorUsed = {0, 0, 0, 0};
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    for (int index = 0; index < 4; ++index) {
        Ref<Placeable> pad =
            Template<Placeable>("pieces/transport/teleporter").Instantiate({.position = Vec3(PadSpots[index], 0)});
        // Set before placing, so that Pad finds the matching teleporter by the same number in
        // either process.
        pad->ID = PadIDs[index];
        pad->Place(1);
    }
    peers.Meet();
    if (peers.IsHost()) {
        for (const int id : PadIDs) Match().SpawnNetSurrogate(id);
    }
    ASSERT_TRUE(WaitUntil([] {
        for (int index = 0; index < 4; ++index) {
            if (!PairingOf(index)) return false;
        }
        return true;
    }));
    EXPECT_EQ(Pad(0)->Destination, Pad(1));
    EXPECT_EQ(Pad(2)->Destination, Pad(3));
    EXPECT_NE(Pad(0)->GridColor(), Pad(2)->GridColor()) << "two pairings in a row differ";
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        const std::vector<uint64_t> everywhere = peers.Share(PairingOf(index));
        EXPECT_EQ(everywhere[0], everywhere[1]);
    }

    SwitchToRunning(1);
    SwitchToRunning(2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    ASSERT_TRUE(WaitUntil([] { return Pad(0)->CanTeleport(); }, 3));
    peers.Meet();

    // Only the process that plays player 2 moves the character; the other has to learn of the trip
    // over the network.
    if (PlaysHere(2)) CharacterOf(2).PositionCharacter(Vec3(PadSpots[0], 0), false);
    EXPECT_TRUE(WaitUntil([] { return !Pad(0)->Ready() && !Pad(1)->Ready(); }, 2)) << "both pads rest on every peer";
    EXPECT_TRUE(WaitUntil([] { return glm::distance(CharacterOf(2).GetObject().Position2D(), PadSpots[1]) < 1.5f; }, 3))
        << "every peer sees the guest come out of the partner";
    // Off the partner once it is out, or the partner would take it straight back when it opens.
    if (PlaysHere(2)) {
        EXPECT_TRUE(WaitUntil([] { return !CharacterOf(2).Frozen(); }, 2));
        CharacterOf(2).PositionCharacter(Vec3(0, 1, 0), false);
    }
    peers.Meet();
    EXPECT_TRUE(WaitUntil([] { return Pad(0)->Ready() && Pad(1)->Ready(); }, 5)) << "and the pair opens again";
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
