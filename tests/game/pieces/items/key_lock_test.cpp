/*
 * Checks that touching a key opens the gate it belongs to, together with a lock inside that gate,
 * and that a reset shuts them again. The single tests lay a gate with the cursor and steer player
 * 1 at it, once from the side of the key and once from the other. The online test lets the guest
 * touch the key and waits for the gate to open in both processes. The match tests follow the bond
 * between key and gate through saving, restoring and bombs.
 */
#include "../pieces_in_a_match.h"
#include "engine/render/sprite.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/pieces/items/bomb.h"
#include "game/pieces/items/key_item.h"
#include "game/pieces/items/lock_item.h"
#include "support/match_test.h"
#include "support/virtual_pad.h"

namespace brambleton {
namespace {

/// A gate of three cells stands on the ground at x = 0, and its key hangs two cells before it.
class KeyGateTest : public MatchTest {
protected:
    // Goes by the first art sprite alone, and a piece without art counts as not shown.
    static bool Shown(const Placeable& piece) {
        const std::vector<Ref<Sprite>> art = piece.FindArtSprites();
        return !art.empty() && art.front()->IsEnabled();
    }

    static float HeroX() { return CharacterOf(1).GetObject().Position().x; }

    /// Player 1 puts a gate down with the cursor, and switches to running.
    Ref<LockItem> LayAndRun(const std::string& name, float angle) {
        StartMatch(GameMode::FREEPLAY);
        // The helper returns the gate, and GoogleTest's ASSERT macros work only in functions that
        // return void, so the checks here are EXPECTs and the caller tests the gate itself.
        EXPECT_TRUE(WaitForPhase(GamePhase::PLACE));
        const Ref<LockItem> gate =
            Template<Placeable>("pieces/" + name).Instantiate({.rotation = FromAngle(angle)}).As<LockItem>();
        CursorOf(1).SetPiece(gate.Get(), true, true);
        // The cursor has the gate in hand, and placing has to be enabled before the press on
        // accept can put it down.
        gate->EnablePlacement(true);
        MoveCursorTo(1, {0, 2});
        Press(1, AcceptButton);
        EXPECT_TRUE(WaitUntil([&] { return gate->Placed(); }));
        RunFrames(2);
        CursorOf(1).ClearCurrentPiece();  // Free play hands out another of the same.
        HoldUntil(1, BackButton, [] { return CharacterOf(1).Enabled(); });
        EXPECT_TRUE(WaitForPhase(GamePhase::PLAY));
        return gate;
    }
};

TEST_F(KeyGateTest, TouchingTheKeyOpensEveryLockInsideTheGateUntilTheNextReset) {
    const Ref<LockItem> gate = LayAndRun("test/double_key_gate", 0);
    ASSERT_TRUE(gate);
    // Key and inner lock are pieces of their own, found as children of the gate, so each has its
    // own state to check.
    const Ref<KeyItem> key = gate->GetObject().FindChild("Key")->Find<KeyItem>();
    const Ref<LockItem> inner = gate->GetObject().FindChild("Inner")->Find<LockItem>();
    ASSERT_TRUE(key && inner);
    EXPECT_TRUE(Shown(*gate) && Shown(*key) && Shown(*inner));

    SteerUntil(1, {1, 0}, [&] { return key->Disabled(); });
    EXPECT_TRUE(gate->Disabled() && inner->Disabled());
    EXPECT_FALSE(Shown(*gate) || Shown(*key) || Shown(*inner));
    // The gate stands at x = 0, so getting beyond 3 shows that it lets the character through and
    // is not merely hidden.
    SteerUntil(1, {1, 0}, [] { return HeroX() > 3; });
    Screenshot("key_gate_opened");
    EXPECT_TRUE(gate->Placed() && key->Placed()) << "opened for the run, still in the level";

    GameEventManager::SendEvent(LevelResetEvent{});
    ASSERT_TRUE(WaitUntil([&] { return gate->Active() && key->Active(); }));
    EXPECT_TRUE(gate->Enabled() && key->Enabled() && inner->Enabled());
    EXPECT_TRUE(Shown(*gate) && Shown(*key) && Shown(*inner));
}

TEST_F(KeyGateTest, GateStopsWhoeverHasNotTouchedItsKeyAndComesBackShutAfterTheRun) {
    // Turned round, the key hangs behind the gate, out of reach.
    const Ref<LockItem> gate = LayAndRun("items/key_gate", 180);

    // There is no goal to steer to, so the stick is simply held towards the gate for three
    // seconds, long enough to run into it.
    PadOf(1).Tilt({1, 0});
    RunSeconds(3);
    PadOf(1).Tilt({0, 0});
    // The character has to end up on the near side, short of the gate's middle at x = 0.
    EXPECT_LT(HeroX(), -0.4f);
    EXPECT_TRUE(gate->Enabled());
    Screenshot("key_gate_shut");
}

constexpr int GateID = 1'000'010;

/// Two processes in free play, where the guest, player 2, takes the key.
class KeyGateOnline : public MatchTest {
protected:
    KeyGateOnline() : MatchTest(2) {}
};

TEST_F(KeyGateOnline, EveryPeerOpensTheGateForWhoeverTouchesTheKey) {
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    Ref<Placeable> gate = Template<Placeable>("pieces/items/key_gate").Instantiate({.position = Vec3(0, 2, 0)});
    // Both processes lay their own gate under this id, by which each finds its copy again below.
    gate->ID = GateID;
    gate->Place(1);
    peers.Meet();
    SwitchToRunning(1);
    SwitchToRunning(2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    RunSeconds(0.5);
    peers.Meet();

    if (PlaysHere(2)) CharacterOf(2).PositionCharacter(Vec3(-2, 1, 0), false);
    // Both processes wait here, though the character was moved in only one of them.
    ASSERT_TRUE(WaitUntil([] { return Placeable::FindByID(GateID)->Disabled(); }, 3))
        << "the guest's character opens it here too";
    peers.Meet();
}

/// Player 2 builds, and both run.
class KeysInAMatch : public PiecesInAMatch {
protected:
    static std::vector<Ref<Placeable>> PiecesOf(int player) {
        return PlacedBy(player, [](const Placeable& piece) { return piece.Name == "KeyGate"; });
    }
};

TEST_F(KeysInAMatch, EveryWayRoundTheyAreSavedRestoredRunPausedResetAndBombed) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    // Four quarter turns fit into one row, at x = -7, -4, -1 and 2 and y = 4. Each gate is then
    // laid two higher, at y = 6.
    const std::vector<Laid> laid = InRows({{"items/key_gate", 4}}, 5);
    for (const Laid& item : laid) {
        Template<Placeable>("pieces/" + item.piece)
            .Instantiate({.position = Vec3(item.position + Vec2(0, 2), 0), .rotation = FromAngle(item.angle)})
            ->Place(2);
        RunFrames(2);
    }
    // The restored positions are compared to within 0.01, so the list handed over must hold the
    // raised places and not those from InRows.
    std::vector<Laid> where = laid;
    for (Laid& item : where) item.position += Vec2(0, 2);
    RunSeconds(0.5);
    const std::vector<Ref<Placeable>> restored = SaveClearAndRestore(where, PiecesOf);
    ASSERT_EQ(restored.size(), laid.size());
    for (const Ref<Placeable>& gate : restored) {
        const Ref<Object> key = gate->GetObject().FindChild("Key");
        ASSERT_TRUE(key);
        EXPECT_EQ(key->Find<KeyItem>()->ParentPiece.Get(), gate.Get()) << "the key rides with its gate";
    }

    RunBoth();
    RunSeconds(1);
    ExpectActive(restored);
    Screenshot("key_gates_in_a_match");

    PauseAndReset();
    ExpectActive(restored);

    BackToPlacing();

    // The first bomb goes off midway between the gates at -7 and -4. The second is 0.5 from the
    // gate at 2 and 3.5 from the one at -1.
    BlowUp({Vec2(-5.5f, 6), Vec2(2.5f, 6)});
    ExpectBlownAway(restored);
}

TEST_F(KeysInAMatch, NoBombTakesTheKeyWithoutItsGateAndTheGateTakesItsKeyAlong) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    const Ref<Placeable> gate = Template<Placeable>("pieces/items/key_gate").Instantiate({.position = Vec3(4, 6, 0)});
    gate->Place(2);
    RunFrames(2);
    const Ref<Placeable> key = gate->GetObject().FindChild("Key")->Find<KeyItem>();
    ASSERT_TRUE(key);

    // Its reach ends short of the gate.
    BlowUp({key->GetObject().Position2D() - Vec2(3, 0)});
    // A Ref to a destroyed piece reads as false, so both are tested before anything is read
    // through them.
    ASSERT_TRUE(key && gate);
    EXPECT_FALSE(key->MarkedForDestruction() || gate->MarkedForDestruction());
    EXPECT_EQ(key->ParentPiece.Get(), gate.Get());
    EXPECT_EQ(key->GetObject().Parent().Get(), &gate->GetObject()) << "the key still hangs on its gate";

    BlowUp({gate->GetObject().Position2D()});
    // Only the gate was aimed at, yet the key has to be gone with it.
    ExpectBlownAway({gate, key});
}

}  // namespace
}  // namespace brambleton
