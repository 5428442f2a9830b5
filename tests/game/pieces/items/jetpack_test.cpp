/*
 * Checks jetpacks in one process, first by themselves and then among the pieces of a match. The
 * single tests place a piece, steer player 1 into it and compare what the character, the jetpack
 * and the dispenser say about the pickup. A dispensed jetpack is used up even in free play,
 * whereas a placed one is only hidden. The match test takes both pieces through saving, restoring,
 * a run, a pause and a reset, and ends back in building.
 */
#include "game/pieces/items/jetpack.h"

#include "../pieces_in_a_match.h"
#include "engine/render/sprite.h"
#include "free_play_fixture.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/pieces/items/jetpack_dispenser.h"
#include "support/expected_log.h"
#include "support/virtual_pad.h"

namespace brambleton {
namespace {

using JetpackTest = FreePlayPieceTest;

TEST_F(JetpackTest, DispenserHandsOutItsJetpacksOneAfterAnotherAndTheWearerFlies) {
    const Ref<JetpackDispenser> dispenser = PlaceAndRun("items/jetpack_dispenser", {-6, 1}).As<JetpackDispenser>();
    ASSERT_TRUE(dispenser);
    ASSERT_TRUE(WaitUntil([&] { return dispenser->CurrentJetpack() && dispenser->CurrentJetpack()->Active(); }));
    const Ref<Jetpack> first = dispenser->CurrentJetpack();
    EXPECT_LT(first->ID, 0) << "a dispensed jetpack takes no player's ids";
    EXPECT_FALSE(first->IsSaveable);
    EXPECT_EQ(dispenser->JetpacksLeft(), 1);

    Character& hero = CharacterOf(1);
    // Jump is held before the touch, so that the wearer starts to rise as soon as it has the
    // jetpack.
    PadOf(1).Hold(AcceptButton);
    SteerUntil(1, {1, 0}, [&] { return hero.HasJetpack(); });
    EXPECT_EQ(first->Carrier().Get(), &hero);
    EXPECT_TRUE(first->MarkedForDestruction()) << "a dispensed one goes, even in free play";
    RunSeconds(1);
    PadOf(1).Release(AcceptButton);
    EXPECT_GT(hero.GetObject().Position().y, 4) << "holding jump lifts the wearer";
    Screenshot("jetpack_flying");

    // With the second of flight before it, about 2.5 seconds have passed since the pickup. The
    // next jetpack must then come within one more second, so the test holds for a cooldown between
    // roughly 2.5 and 3.5 seconds.
    RunSeconds(1.5);
    EXPECT_EQ(dispenser->JetpacksLeft(), 1) << "the next waits out the cooldown";
    ASSERT_TRUE(WaitUntil([&] { return dispenser->JetpacksLeft() == 0; }, 1));
    ASSERT_TRUE(dispenser->CurrentJetpack());
    EXPECT_FALSE(dispenser->CurrentJetpack()->Active()) << "the clip lets it out";
    ASSERT_TRUE(WaitUntil([&] { return dispenser->CurrentJetpack()->Active(); }, 2));
}

TEST_F(JetpackTest, PlacedJetpackIsOnlyHiddenInFreePlayAndCannotBeTakenTwice) {
    const Ref<Jetpack> jetpack = PlaceAndRun("items/jetpack", {-7, 1}).As<Jetpack>();
    ASSERT_TRUE(jetpack);
    Character& hero = CharacterOf(1);
    SteerUntil(1, {1, 0}, [&] { return jetpack->Carrier(); });
    EXPECT_EQ(jetpack->Carrier().Get(), &hero);
    EXPECT_TRUE(hero.HasJetpack());
    EXPECT_FALSE(jetpack->PickupRequested());
    EXPECT_FALSE(jetpack->MarkedForDestruction());
    for (const Ref<Sprite>& sprite : jetpack->FindArtSprites()) EXPECT_FALSE(sprite->IsEnabled());

    // The message has to be expected before the second Pickup, which logs it and leaves the
    // carrier as it was.
    ExpectedLog twice("Attempted to pick up jetpack with a carrier.");
    jetpack->Pickup(hero);
    EXPECT_EQ(jetpack->Carrier().Get(), &hero);
}

/// Player 2 builds, and both run.
class JetpacksInAMatch : public PiecesInAMatch {
protected:
    static std::vector<Ref<Placeable>> PiecesOf(int player) {
        std::vector<Ref<Placeable>> pieces;
        for (const Ref<Placeable>& piece : Placeable::AllPlaceables()) {
            // IsSaveable leaves out a jetpack that the dispenser has made. Counted in, it would
            // make three pieces out of the two that were laid.
            if (piece && piece->Placed() && piece->placedByPlayerNumber == player && piece->IsSaveable &&
                (piece->Name == "Jetpack" || piece->Name == "JetpackDispenser")) {
                pieces.push_back(piece);
            }
        }
        return pieces;
    }
};

TEST_F(JetpacksInAMatch, TheyAreSavedRestoredRunPausedAndReset) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    const std::vector<Laid> laid = {{"items/jetpack", {-4, 3}, 0}, {"items/jetpack_dispenser", {2, 4}, 0}};
    for (const Laid& item : laid) {
        Template<Placeable>("pieces/" + item.piece).Instantiate({.position = Vec3(item.position, 0)})->Place(2);
        RunFrames(2);
    }
    RunSeconds(0.5);
    const std::vector<Ref<Placeable>> restored = SaveClearAndRestore(laid, PiecesOf);
    ASSERT_EQ(restored.size(), 2u);
    // The restored pieces come in the order laid, so index 1 is the dispenser.
    const Ref<JetpackDispenser> dispenser = restored[1].As<JetpackDispenser>();
    ASSERT_TRUE(dispenser);

    // A failed assertion inside RunBoth would only leave that helper, so the macro ends the test
    // here as well.
    ASSERT_NO_FATAL_FAILURE(RunBoth());
    RunSeconds(1);
    ExpectActive(restored);
    ASSERT_TRUE(dispenser->CurrentJetpack());
    // Held on to through the reset and the return to building, where it has to read as gone.
    const Ref<Jetpack> dispensed = dispenser->CurrentJetpack();
    Screenshot("jetpacks_in_a_match");

    PauseAndReset();
    ExpectActive(restored);
    EXPECT_TRUE(dispenser->CurrentJetpack()) << "a fresh one after the reset";

    for (int number = 1; number <= 2; ++number) {
        HoldUntil(number, BackButton, [=] { return CursorOf(number).Enabled(); });
    }
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    RunFrames(2);
    EXPECT_FALSE(dispensed);
    EXPECT_FALSE(dispenser->CurrentJetpack()) << "placing clears the dispensed jetpack away";
}

}  // namespace
}  // namespace brambleton
