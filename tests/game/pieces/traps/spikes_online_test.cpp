#include "game/net/network_surrogate.h"
#include "game/pieces/collision/check_colliding.h"
#include "game/pieces/traps/blades/pressure_trigger_spikes.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

constexpr int SpikesID = 1'000'010;
constexpr Vec2 Plate{-3, 1};

/// Two processes in free play, with the same pressure spikes on each.
class SpikesOnline : public MatchTest {
protected:
    SpikesOnline() : MatchTest(2) {}

    static Ref<PressureTriggerSpikes> Spikes() { return Placeable::FindByID(SpikesID).As<PressureTriggerSpikes>(); }
};

TEST_F(SpikesOnline, ASpringSeenByOnePeerSpringsThemOnAll) {
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    Ref<Placeable> spikes =
        Template<Placeable>("pieces/traps/pressure_spikes").Instantiate({.position = Vec3(Plate.x, Plate.y - 1, 0)});
    spikes->ID = SpikesID;
    spikes->Place(1);
    peers.Meet();
    if (peers.IsHost()) Match().SpawnNetSurrogate(SpikesID);
    ASSERT_TRUE(WaitUntil([] { return Spikes()->NetSurrogate; }));

    SwitchToRunning(1);
    SwitchToRunning(2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    RunSeconds(0.5);
    peers.Meet();

    // Only the guest's own plate feels its step: the host hears of it.
    if (peers.IsHost()) Spikes()->Trigger->On = false;
    peers.Meet();
    if (PlaysHere(2)) CharacterOf(2).PositionCharacter(Vec3(Plate, 0), false);
    EXPECT_TRUE(WaitUntil([] { return Spikes()->Triggered(); }, 3));
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
