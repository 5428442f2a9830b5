/*
 * Tests a trap door that stays shut for a moment after a landing, opens, and shuts again on a
 * reset. DeckOn tells whether it can be stood on, Collided whether a landing was counted, and the
 * animator whether it shows as open. A landing sets Collided first, and the deck gives way only
 * after Delay, so the tests wait for the two in that order. The door is tried within a match,
 * outside the running phase, and in two processes where just one of them feels the landing.
 */
#include "game/pieces/platforms/blocks/collapsing_block.h"

#include "../one_piece_online.h"
#include "../pieces_in_a_match.h"
#include "engine/anim/animator.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "game/character/character.h"
#include "game/character/life_fixture.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/net/network_surrogate.h"
#include "game/pieces/collision/check_colliding.h"

namespace brambleton {
namespace {

constexpr int DoorID = 1'000'020;

// Triggers are left out because they only sense and hold nobody up. One enabled solid collider
// anywhere below the door is enough to call it shut.
bool DeckOn(const CollapsingBlock& door) {
    for (const Ref<Collider>& collider : door.GetObject().FindAllInChildren<Collider>()) {
        if (!collider->IsTrigger() && collider->IsEnabled()) return true;
    }
    return false;
}

/// Player 2 lays trap doors in the air, which the runners are dropped onto.
class TrapDoorInAMatch : public PiecesInAMatch {
protected:
    static constexpr Vec2 High{-4, 4}, Beside{2, 4};

    static std::vector<Ref<Placeable>> PiecesOf(int player) {
        return PlacedBy(player, [](const Placeable& piece) { return piece.Find<CollapsingBlock>(); });
    }

    // Lets the runner go 2.5 above the door, so that it arrives with a real fall, and keeps its
    // depth as it was.
    static void DropOnto(int number, Vec2 door) {
        Character& character = CharacterOf(number);
        character.GetObject().Teleport(Vec3(door + Vec2{0.5f, 2.5f}, character.GetObject().Position().z));
    }
};

TEST_F(TrapDoorInAMatch, ALandingOpensItAfterAMomentAndAResetShutsIt) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    const std::vector<Laid> laid = {{"trap_door", High, 0}, {"trap_door", Beside, 0}};
    for (const Laid& door : laid) {
        Template<Placeable>("pieces/platforms/" + door.piece)
            .Instantiate({.position = Vec3(door.position, 0)})
            ->Place(2);
    }
    RunSeconds(0.5);
    const std::vector<Ref<Placeable>> restored = SaveClearAndRestore(laid, PiecesOf);
    ASSERT_EQ(restored.size(), 2);
    // Relies on the pieces coming back in the order they were laid: the first is the door at High,
    // the second the one beside it.
    const Ref<CollapsingBlock> door = restored[0].As<CollapsingBlock>(), other = restored[1].As<CollapsingBlock>();
    EXPECT_TRUE(DeckOn(*door)) << "shut while the pieces are laid";

    ASSERT_NO_FATAL_FAILURE(RunBoth());
    RunSeconds(0.5);
    ExpectActive(restored);

    Character& runner = CharacterOf(1);
    DropOnto(1, High);
    ASSERT_TRUE(WaitUntil([&] { return door->Collided(); }, 3));
    EXPECT_TRUE(DeckOn(*door)) << "the runner has a moment to get off";
    EXPECT_GT(runner.GetObject().Position().y, High.y);
    // Delay is counted from the landing that was just seen, with 0.2 seconds to spare for the
    // steps between.
    ASSERT_TRUE(WaitUntil([&] { return !DeckOn(*door); }, door->Delay + 0.2));
    EXPECT_TRUE(WaitUntil([&] { return runner.GetObject().Position().y < High.y - 1; }, 2)) << "it fell through";
    EXPECT_TRUE(door->TrapDoorAnimator->GetBool("Open"));
    EXPECT_FALSE(other->Collided()) << "each door counts its own landings";
    EXPECT_TRUE(DeckOn(*other));
    RunSeconds(0.5);
    Screenshot("trap_door_open");

    GameEventManager::SendEvent(PauseEvent{true, 1});
    // Read right after the event with no frame in between, so the door has to stop its animator
    // while the event is being handled.
    EXPECT_EQ(door->TrapDoorAnimator->Speed(), 0);
    GameEventManager::SendEvent(PauseEvent{false, 1});
    EXPECT_EQ(door->TrapDoorAnimator->Speed(), 1);

    GameEventManager::SendEvent(LevelResetEvent{});
    RunSeconds(1);
    ExpectActive(restored);
    // The count of the landing must be cleared along with the deck, or the door could not open for
    // the second runner below.
    EXPECT_FALSE(door->Collided());
    EXPECT_TRUE(DeckOn(*door));
    EXPECT_EQ(door->TrapDoorAnimator->StateName(), "Shut");

    // It opens again for the next runner, and only once the run is over does it shut for the building.
    DropOnto(2, High);
    ASSERT_TRUE(WaitUntil([&] { return !DeckOn(*door); }, 3));
}

TEST_F(TrapDoorInAMatch, AHeadKnockedOnItFromBelowOpensNothing) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    const Ref<CollapsingBlock> door = Template<Placeable>("pieces/platforms/trap_door")
                                          .Instantiate({.position = Vec3(High, 0)})
                                          .As<CollapsingBlock>();
    door->Place(2);
    ASSERT_NO_FATAL_FAILURE(RunBoth());
    RunSeconds(0.5);

    // Jumped into from below: the runner's head meets the deck, and its feet are far under it.
    Character& runner = CharacterOf(1);
    runner.GetObject().Teleport(Vec3(High + Vec2{0.5f, -1.4f}, runner.GetObject().Position().z));
    RunSeconds(0.05);
    // Set after the short wait, so that the runner starts upwards from its new place. It starts at
    // 4 - 1.4 = 2.6 and has to climb past 2.8 for the test to mean something.
    runner.GetObject().Find<Body>()->SetVelocity({0, 8});
    float highest = runner.GetObject().Position().y;
    for (int step = 0; step < 60; ++step) {
        RunFrames(1);
        highest = std::max(highest, runner.GetObject().Position().y);
    }
    EXPECT_GT(highest, High.y - 1.2f) << "its head reached the deck";
    // Tells a knock from below apart from a landing: contact with the deck alone must not count.
    EXPECT_FALSE(door->Collided());
    EXPECT_TRUE(DeckOn(*door));
}

/// A door on the course whose round controller is between runs.
class TrapDoorBetweenRuns : public LifeTest {};

TEST_F(TrapDoorBetweenRuns, AResetOutsideTheRunShutsItWithTheCollidersOfBuilding) {
    StartRun();
    // The whole point of the test: Reset has to pick the colliders by the phase, and here the
    // phase is not PLAY.
    ASSERT_NE(GameControl::Current()->Phase(), GamePhase::PLAY);
    const Ref<CollapsingBlock> door = Template<Placeable>("pieces/platforms/trap_door")
                                          .Instantiate({.position = Vec3(-6, 4, 0)})
                                          .As<CollapsingBlock>();
    door->Place(2, false, true);
    // No match brings the door to life here, so it is enabled and made active by hand before the
    // hero lands on it.
    door->Enable();
    door->SetActive(true);
    PutSolesAt(Hero(), {-5.5f, 4.6f});
    ASSERT_TRUE(WaitUntil([&] { return !DeckOn(*door); }, 2));

    door->Reset();
    EXPECT_TRUE(DeckOn(*door));
    // The collider beside the CheckColliding marks the cells the door takes up. Had Reset restored
    // the deck alone, this check would fail.
    const Ref<Collider> footprint = door->GetObject().FindInChildren<CheckColliding>()->Find<Collider>();
    EXPECT_TRUE(footprint->IsEnabled()) << "its cells stay taken while pieces are laid";
}

/// Two processes with the same trap door.
class TrapDoorOnline : public OnePieceOnline {
protected:
    static Ref<CollapsingBlock> Door() { return Laid<CollapsingBlock>(); }
};

TEST_F(TrapDoorOnline, ALandingSeenByOnePeerOpensItOnAll) {
    LayAndRun("pieces/platforms/trap_door", {-3, 3});

    // Only the guest's own physics feels the landing: the host hears of it.
    if (peers.IsHost()) Door()->VyTriggerOffset = 100;
    // Both processes wait here, so the host's offset is set before the runner is put above the
    // door.
    peers.Meet();
    // Character 2 is moved only in the process that plays it; the other one sees the landing
    // through the network.
    if (PlaysHere(2)) CharacterOf(2).PositionCharacter(Vec3(-2.5f, 4, 0), false);
    EXPECT_TRUE(WaitUntil([] { return Door()->TrapDoorAnimator->GetBool("Open"); }, 3));
    // Keeps either process from ending the test while the other still waits for the door.
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
