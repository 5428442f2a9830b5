/*
 * Plays the building phase of a match: players take pieces, move, turn, place, lift, copy and drop
 * them, on one machine with pad, mouse or touch, and then between two peers on a poor link. A test
 * usually calls StartBuilding, then Take or Put, then MoveCursorTo and Do. Only the peer where a
 * player sits gives that player's pick, but all peers run the same steps and compare the same
 * results. Do and Take therefore end in Settle, which gives messages time to cross before anything
 * is checked.
 */
#include <gmock/gmock.h>

#include "cursor_fixture.h"
#include "engine/audio/sound_recorder.h"
#include "engine/net/net.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "game/core/events/match_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pickable_block.h"
#include "game/input/controller_monitor.h"
#include "game/input/touch/touch_manager.h"
#include "game/net/messages/piece_messages.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/collision/check_colliding.h"
#include "support/expected_log.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

using testing::ElementsAre;

constexpr PadButton TurnLeft = PadButton::LeftBumper;
constexpr PadButton TurnRight = PadButton::RightBumper;

// Returns the catalogue's own item, found by the name of its piece. It is not a copy placed in the
// scene.
Ref<PickableBlock> ItemFor(std::string_view name) {
    const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
    return catalogue.GetPickableByIndex(catalogue.GetIndexForPlaceable(name));
}

// Rounds to hundredths so that places can be compared exactly: 4.996 becomes 5.
Vec2 PlaceOf(const Placeable* piece) {
    return glm::round(piece->GetObject().Position2D() * 100.0f) / 100.0f;
}

// The remainder keeps its sign, so -90 stays -90 while 360 becomes 0. Callers that may meet
// negative angles add 360 first.
int AngleOf(const Placeable* piece) {
    return RoundToInt(piece->GetObject().Angle()) % 360;
}

class Placing : public MatchTest {
protected:
    using MatchTest::MatchTest;

    void StartBuilding(int couchPlayers = 1) {
        Gather(couchPlayers);
        EnterFreePlay();
    }

    void EnterFreePlay() {
        Launch(GameMode::FREEPLAY);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
        RunSeconds(1);
        peers.Meet();
    }

    /// As if the player had taken it from the book.
    Ref<Placeable> Take(int player, std::string_view name) {
        // Only the player's own peer sends the pick. The others wait below for the piece to reach
        // them.
        if (PlaysHere(player)) GameEventManager::SendEvent(PickBlockEvent{player, ItemFor(name)});
        // The name is compared because the hand may still hold an earlier piece. One of the same
        // name would end the wait at once.
        EXPECT_TRUE(WaitUntil([&] { return Held(player) && Held(player)->Name == name; }));
        const Ref<Placeable> piece = Held(player);
        Settle();
        return piece;
    }

    /// Leaves the hand empty.
    Ref<Placeable> Put(int player, std::string_view name, Vec2 cell) {
        // Otherwise another piece of the same kind would follow into the hand. The setting stays
        // off for the rest of the test.
        CursorOf(player).KeepPiece = false;
        const Ref<Placeable> piece = Take(player, name);
        MoveCursorTo(player, cell);
        Do(player, AcceptButton);
        EXPECT_TRUE(piece->Placed());
        return piece;
    }

    /// Presses a button, and lets every peer see what comes of it.
    void Do(int player, PadButton button) {
        // The press must find the cursor's hover up to date after a move.
        RunFrames(2);
        Press(player, button);
        Settle();
    }

    // The first meeting makes sure that every peer has acted, the pause lets the messages cross,
    // and the second keeps any peer from checking or going on too soon.
    void Settle() {
        peers.Meet();
        RunSeconds(settlingTime);
        peers.Meet();
    }

    static Ref<Placeable> Held(int player) { return CursorOf(player).Piece(); }
    static Vec2 OnScreen(Vec2 point) { return CursorOf(1).UseCamera->WorldToScreen(ToVec3(point)); }

    // Reads only the labels that are showing, in the order of the children, so tests can compare
    // the whole row of hints.
    static std::vector<std::string> HintsOf(int player) {
        std::vector<std::string> hints;
        for (Object* hint : CursorOf(player).GetObject().FindChild("Hints")->Children()) {
            const Ref<Label> label = hint->FindChild("Text")->Find<Label>();
            if (label->IsActiveAndEnabled()) hints.push_back(label->Text());
        }
        return hints;
    }

    // Enough for peers on a good link; the online tests raise it.
    double settlingTime = 0.2;
};

TEST_F(Placing, PieceIsRefusedInTheGroundThenTurnedAndPlacedWithAnotherToFollow) {
    StartBuilding();
    SoundRecorder sounds;
    const Ref<Placeable> plank = Take(1, "Plank");
    // Kept from before the refusal, to show that the cursor's picture changes with it.
    const Image content = CursorOf(1).CursorSprite()->image;
    MoveCursorTo(1, {0, 0});
    Do(1, AcceptButton);
    EXPECT_FALSE(plank->Placed());
    EXPECT_EQ(sounds.TimesPosted("UI_Inventory_CannotPlace"), 1);
    EXPECT_EQ(sounds.TimesPosted("UI_InGame_Move_Object"), 6) << "one tick for each row on the way down";
    EXPECT_NE(CursorOf(1).CursorSprite()->image, content);
    EXPECT_THAT(HintsOf(1), ElementsAre("Rotate", "Cancel", "Book"));
    Screenshot("placing_refused");

    MoveCursorTo(1, {2, 5});
    Do(1, TurnRight);
    Press(1, AcceptButton);
    // The second press follows at once and must not set down the next plank as well: the drop
    // sound is expected only once.
    Press(1, AcceptButton);
    ASSERT_TRUE(WaitUntil([&] { return plank->Placed(); }, 0.1));
    // A right turn takes away a quarter, so 0 becomes 270.
    EXPECT_EQ(AngleOf(plank), 270);
    EXPECT_EQ(PlaceOf(plank), Vec2(2, 5));
    EXPECT_EQ(sounds.TimesPosted("UI_Inventory_Drop_" + plank->SFXEventName), 1);

    MoveCursorTo(1, {4, 5});
    Screenshot("placing_placed");
    ASSERT_TRUE(Held(1) && Held(1) != plank);
    // The plank that follows into the hand keeps the turn given to the one before.
    EXPECT_EQ(AngleOf(Held(1)), 270);
    EXPECT_EQ(plank->ArtSprites[0]->sortingLayer.Name(), "Default");
}

TEST_F(Placing, TurnsFollowThePiecesKindAndSprintChoosesTheOther) {
    StartBuilding();
    const Ref<Placeable> piece = Take(1, "BrickCorner");
    const auto signs = [&] { return Vec2(piece->GetObject().LocalScale()); };
    piece->Orientation = OrientMode::FLIPXANDY;
    // Left turns flip x and y by turns, so four of them lead back to the start.
    for (const Vec2& expected : {Vec2(-1, 1), Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1)}) {
        Do(1, TurnLeft);
        EXPECT_EQ(signs(), expected);
    }
    Do(1, TurnRight);
    // A right turn undoes the last left one: it steps back from (1, 1) to (1, -1).
    EXPECT_EQ(signs(), Vec2(1, -1));

    piece->Orientation = OrientMode::ROTATE;
    piece->OrientationAlt = OrientMode::FLIPX;
    Do(1, TurnLeft);
    EXPECT_THAT(HintsOf(1), ElementsAre("Rotate", "Flip", "Cancel", "Book"));
    PadOf(1).Hold(SprintButton);
    Do(1, TurnLeft);
    // While sprint is held, the first hint names the other kind of turn too.
    EXPECT_THAT(HintsOf(1), ElementsAre("Flip", "Flip", "Cancel", "Book"));
    // One quarter only: the press under sprint flipped the piece and did not turn it further.
    EXPECT_EQ(AngleOf(piece), 90);
    EXPECT_EQ(signs(), Vec2(-1, 1));
}

TEST_F(Placing, EveryKindOfPieceCanBeLiftedAndStashed) {
    StartBuilding();
    const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
    for (const Template<Placeable>& kind : catalogue.allBlockTemplates) {
        // Left out are pieces that need another to attach to, bombs, and those that cannot be
        // destroyed.
        if (kind->AttachesToParent || kind->Category == PieceCategory::BOMB || kind->inDestructible) continue;
        SCOPED_TRACE(kind->Name);
        const Ref<Placeable> piece = Put(1, kind->Name, {0, 8});
        // Aims at the middle of a collider, since a piece's position need not lie on its shape.
        MoveCursorTo(1, piece->PlacementCollidersNew.front()->Find<Collider>()->WorldBounds().center);
        Do(1, AcceptButton);
        ASSERT_EQ(Held(1), piece);

        HeardEvents<PlayerInventoryEvent> books;
        Do(1, BookButton);
        // Stashing destroys the lifted piece, which empties the reference. The book must stay
        // closed, unlike when a newly taken piece is in hand.
        EXPECT_FALSE(piece);
        EXPECT_TRUE(books.empty());
    }
}

TEST_F(Placing, LiftedPieceKeepsItsGripAndGoesBackUnlessItsPlaceIsTaken) {
    StartBuilding(2);
    const Ref<Placeable> plank = Put(1, "Plank", {0, 4});
    // One cell to the right of the plank's position, so the plank is gripped off centre. With the
    // cursor at (6, 7) it must hang at (5, 7), even after a turn.
    MoveCursorTo(1, {1, 4});
    RunFrames(2);
    EXPECT_THAT(HintsOf(1), ElementsAre("Pick up", "Copy", "Book", "Hold to play"));
    Screenshot("placing_hover");
    Do(1, AcceptButton);
    MoveCursorTo(1, {6, 7});
    Do(1, TurnLeft);
    EXPECT_EQ(PlaceOf(plank), Vec2(5, 7));
    // Gives back the place and the angle it had before the lift, not just the place.
    Do(1, BackButton);
    EXPECT_FALSE(Held(1));
    EXPECT_EQ(PlaceOf(plank), Vec2(0, 4));
    EXPECT_EQ(AngleOf(plank), 0);

    MoveCursorTo(1, {0, 4});
    Do(1, AcceptButton);
    MoveCursorTo(1, {6, 7});
    // The second player fills the plank's old place while the first still holds it.
    Put(2, "Crate", {0, 4});
    Do(1, BackButton);
    // Time enough for a return to play out if one had begun. The plank has to stay in hand under
    // the cursor.
    RunSeconds(0.6);
    EXPECT_EQ(Held(1), plank);
    EXPECT_EQ(PlaceOf(plank), Vec2(6, 7));
}

TEST_F(Placing, PieceTurnedHalfwayBetweenQuartersIsLiftedAtTheEvenOne) {
    StartBuilding();
    // Halves go to the even number of quarters: 0.5 becomes 0, 1.5 becomes 2 and -0.5 becomes 0,
    // which gives 0, 180 and 0 degrees.
    for (const auto& [turn, lifted] : {std::pair(45.0f, 0), std::pair(135.0f, 180), std::pair(-45.0f, 0)}) {
        SCOPED_TRACE(turn);
        const Ref<Placeable> plank = Put(1, "Plank", {0, 4});
        plank->GetObject().SetAngle(turn);
        RunFrames(2);
        MoveCursorTo(1, plank->PlacementCollidersNew.front()->Find<Collider>()->WorldBounds().center);
        Do(1, AcceptButton);
        ASSERT_EQ(Held(1), plank);
        EXPECT_EQ((AngleOf(plank) + 360) % 360, lifted);
        // Stashes the plank so that the next case finds the cell free.
        Do(1, BookButton);
        EXPECT_FALSE(plank);
    }
}

TEST_F(Placing, PressOverOnePieceAndReleaseOverAnotherTakesNothing) {
    StartBuilding();
    Put(1, "Crate", {0, 4});
    Put(1, "Crate", {3, 4});
    // Covers lifting with accept and copying with sprint. Both must start and end over the same
    // piece.
    for (const PadButton button : {AcceptButton, SprintButton}) {
        MoveCursorTo(1, {3, 4});
        RunFrames(2);
        PadOf(1).Hold(button);
        MoveCursorTo(1, {0, 4});
        RunFrames(2);
        PadOf(1).Release(button);
        Settle();
        EXPECT_FALSE(Held(1));
    }
}

TEST_F(Placing, HoldingBackSwitchesToRunningButNotThePressThatDroppedAPiece) {
    StartBuilding();
    Take(1, "Crate");
    // This press drops the crate. Held on for two seconds, it must not also switch to running.
    PadOf(1).Hold(BackButton);
    RunSeconds(2);
    PadOf(1).Release(BackButton);
    RunFrames(2);
    EXPECT_FALSE(Held(1));
    EXPECT_TRUE(CursorOf(1).Enabled());

    // A fresh press with an empty hand does switch, if it is held long enough. The quarter second
    // only catches the switch halfway for the picture.
    PadOf(1).Hold(BackButton);
    RunSeconds(0.25);
    Screenshot("placing_switch");
    EXPECT_TRUE(WaitForPhase(GamePhase::PLAY, 2));
    EXPECT_FALSE(CursorOf(1).Enabled());
}

TEST_F(Placing, OpeningTheBookDropsANewPieceAndLeavingItBringsTheCursorBack) {
    StartBuilding();
    const Ref<Placeable> crate = Take(1, "Crate");
    Do(1, BookButton);
    // The crate was new and had no place to return to, so it is destroyed and the book opens.
    EXPECT_FALSE(crate);
    EXPECT_FALSE(CursorOf(1).Enabled());
    EXPECT_TRUE(CursorOf(1).WaitingForInventory);

    // Reports that player 1 has left the book, which is what the waiting cursor needs to return.
    GameEventManager::SendEvent(PlayerInventoryEvent{false, 1});
    EXPECT_TRUE(CursorOf(1).Enabled());
    EXPECT_FALSE(CursorOf(1).WaitingForInventory);
}

TEST_F(Placing, PauseHidesTheHeldPieceAndHideTakesTheWholeCursorAway) {
    StartBuilding();
    const Ref<Placeable> crate = Take(1, "Crate");
    CursorOf(1).RpcSetPlacementsLeftText(3);
    // Pausing hides the piece and the hints, and resuming shows both again.
    for (const bool pausing : {true, false}) {
        GameEventManager::SendEvent(SoftPauseEvent{pausing, 1});
        RunFrames(3);
        EXPECT_EQ(crate->ArtSprites[0]->IsEnabled(), !pausing);
        EXPECT_EQ(HintsOf(1).empty(), pausing);
    }
    Screenshot("placing_count");
    CursorOf(1).Hide();
    for (const Sprite* sprite : CursorOf(1).FindAllInChildren<Sprite>()) EXPECT_FALSE(sprite->IsEnabled());
}

TEST_F(Placing, MouseAndKeysPlaceTurnAndLift) {
    OpenSession();
    JoinWithKeyboard(Animals::FOX);
    // No pads join, because the keyboard player is the only one.
    Gather(0);
    EnterFreePlay();
    CursorOf(1).KeepPiece = false;
    const Ref<Placeable> plank = Take(1, "Plank");

    // The camera follows the cursor, which moves the point under the mouse.
    for (int frame = 0; frame < 120; ++frame) {
        MoveMouse(OnScreen({-3, 5}));
        RunFrames();
    }
    // One notch of the wheel counts as a right turn, hence the 270 below.
    TurnWheel(1);
    Settle();
    Screenshot("placing_mouse");
    Click(OnScreen({-3, 5}));
    Settle();
    EXPECT_TRUE(plank->Placed());
    EXPECT_EQ(PlaceOf(plank), Vec2(-3, 5));
    EXPECT_EQ(AngleOf(plank), 270);

    // The same click that placed the plank lifts it again, as the hand is now empty.
    Click(OnScreen({-3, 5}));
    Settle();
    ASSERT_EQ(Held(1), plank);
    // A second right turn takes 270 down to 180, and Space places just as a click does.
    Tap(KeyCode::E);
    Settle();
    Tap(KeyCode::Space);
    Settle();
    EXPECT_FALSE(Held(1));
    EXPECT_EQ(AngleOf(plank), 180);
}

TEST_F(Placing, FingersSteerTurnAndPlace) {
    OpenSession();
    const Ref<Object> controls = Template<>("input/touch_controls").Instantiate();
    // The finger is down while the keyboard becomes the menu controller, so its player is taken to
    // play by touch.
    TouchAt({600, 600});
    RunFrames();
    ControllerMonitor::Instance().SetMainMenuController(GameState::GetInstance().Keyboard);
    Lift();
    JoinWithKeyboard(Animals::FOX);
    Gather(0);
    EnterFreePlay();
    TouchManager::SetControlsEnabled(true);
    // Finds the point through the controls' own camera, not the one that follows the player's
    // cursor.
    const auto tap = [&](std::string_view button) {
        TapScreen(controls->FindInChildren<Camera>()->WorldToScreen(controls->FindChild(button)->Position()));
        Settle();
    };

    // This piece cannot be turned, so the buttons for turning stay hidden until the plank replaces
    // it.
    Take(1, "SpikeBall");
    EXPECT_FALSE(TouchManager::ShowRotationButtonLayout());
    const Ref<Placeable> plank = Take(1, "Plank");
    EXPECT_TRUE(TouchManager::ShowRotationButtonLayout());
    EXPECT_THAT(HintsOf(1), ElementsAre("Cancel", "Book"));

    const Vec2 start = PlaceOf(plank);
    // The first touch sets the centre and the slide of 100 to the left steers, so the plank must
    // end up left of its start.
    TouchAt({200, 200});
    RunFrames();
    TouchAt({100, 200});
    RunSeconds(0.3);
    Screenshot("placing_touch");
    Lift();
    tap("Rotate Left");
    tap("Jump");
    EXPECT_TRUE(plank->Placed());
    EXPECT_EQ(AngleOf(plank), 90);
    EXPECT_LT(PlaceOf(plank).x, start.x);
}

// Runs with one player on each of two peers: player 1 on the host and player 2 on the guest.
class PlacingOnline : public Placing {
protected:
    PlacingOnline() : Placing(2, LinkQuality::Poor) {
        // A poor link needs far longer before both peers agree.
        settlingTime = 1.5;
        // Where the peers played in a process of their own, this one plays nothing.
        if (!IsSkipped() && !HasFatalFailure()) StartBuilding();
    }

    // Keeps a peer that finishes early from leaving while the other is still checking.
    ~PlacingOnline() override { peers.Meet(); }
};

TEST_F(PlacingOnline, GuestsPiecesAreTurnedPlacedCopiedAndDroppedEverywhere) {
    const Ref<Placeable> corner = Take(2, "BrickCorner");
    // The millions of an ID hold the number of the player who took the piece.
    EXPECT_EQ(corner->ID / 1'000'000, 2);
    MoveCursorTo(2, {-3, 4});
    Do(2, TurnLeft);
    // The piece settles half a cell off the cursor's point at (-3, 4), here to the left and up.
    EXPECT_EQ(PlaceOf(corner), Vec2(-3.5f, 4.5f));
    // Hints show only on the peer where the player sits.
    EXPECT_EQ(HintsOf(2).empty(), !PlaysHere(2));
    Do(2, AcceptButton);
    EXPECT_TRUE(corner->Placed());
    EXPECT_EQ(PlaceOf(corner), Vec2(-3.5f, 4.5f));
    EXPECT_EQ(AngleOf(corner), 90);
    EXPECT_EQ(corner->placedByPlayerNumber, 2);

    // The piece that followed into the hand has to vanish on both peers when Back drops it.
    const Ref<Placeable> next = Held(2);
    EXPECT_TRUE(next);
    Do(2, BackButton);
    EXPECT_FALSE(next);

    MoveCursorTo(1, {-3, 5});
    // Sprint over a placed piece copies it: a different piece appears in the hand with the same
    // place and angle.
    Do(1, SprintButton);
    ASSERT_TRUE(Held(1));
    EXPECT_NE(Held(1), corner);
    EXPECT_EQ(PlaceOf(Held(1)), PlaceOf(corner));
    EXPECT_EQ(AngleOf(Held(1)), 90);
}

TEST_F(PlacingOnline, OfTwoLiftsThatCrossOneWins) {
    const Ref<Placeable> plank = Put(2, "Plank", {0, 4});
    MoveCursorTo(1, {0, 4});
    Settle();
    // Each peer presses for its own player, so both lifts set out before either hears of the
    // other.
    Do(peers.Index() + 1, AcceptButton);
    // Both peers must agree that the host's player has the plank, and the guest must stop waiting
    // for an answer.
    EXPECT_EQ(Held(1), plank);
    EXPECT_FALSE(Held(2));
    EXPECT_FALSE(CursorOf(2).WaitingForPlaceMessageResponse);
}

TEST_F(PlacingOnline, PieceFromThePartyBoxGetsItsOwnersIdEverywhere) {
    GameSettings::GetInstance().SetGameMode(GameMode::PARTY);
    // The peers count from different numbers, so the ID matches on both only if it is sent along
    // and not made up locally.
    Placeable::SetInitialSequenceID(peers.IsHost() ? 100 : 500);
    GameEventManager::SendEvent(PickBlockEvent{2, ItemFor("Crate")});
    Settle();
    EXPECT_EQ(Held(2)->ID, 2'005'020);
    EXPECT_FALSE(CursorOf(2).Enabled());

    CursorOf(2).Enable();
    Do(2, BackButton);
    // In a party game Back must not throw away the piece that the player was dealt.
    EXPECT_TRUE(Held(2));
}

TEST_F(PlacingOnline, UnknownPiecesAndImpossiblePosesAreIgnored) {
    const Ref<Placeable> crate = Take(2, "Crate");
    // The host is the one that has to turn the messages down, so only there must the log lines
    // appear.
    const auto need = peers.IsHost() ? ExpectedLog::Need::AtLeastOnce : ExpectedLog::Need::Maybe;
    ExpectedLog unknown("has no piece 9999", need);
    ExpectedLog impossible("its rotation has no length", need);
    HeardEvents<PlacementSkippedEvent> skips;
    peers.Meet();

    if (PlaysHere(2)) {
        MsgBookPiecePicked pick;
        pick.NetworkPlayerNumber = 2;
        pick.pieceNumber = 9999;
        pick.PieceID = crate->ID + 1000;  // One that a piece of player 2 could have, and none has.
        Net::SendToHost(pick);
        // This piece number exists, which leaves the rotation as the only thing wrong: all zeros
        // has no length and gives no direction.
        pick.pieceNumber = 1;
        pick.SetTransform = true;
        pick.PieceScale = Vec3(1);
        pick.PieceRotation = Quat(0, 0, 0, 0);
        Net::SendToHost(pick);

        MsgPiecePlaced place;
        place.PlayerNumber = 2;
        Net::SendToHost(place);
        place.PieceID = crate->ID;
        // Each later message repairs what was wrong in the one before, so that it is refused for a
        // single reason: first the rotation, then a height that is not a number.
        place.PieceScale = Vec3(1);
        place.PieceRotation = pick.PieceRotation;
        Net::SendToHost(place);
        place.PieceRotation = NoRotation;
        place.PiecePosition.y = NAN;
        Net::SendToHost(place);
    }
    Settle();
    // None of the messages may disturb the crate, and only one of them counts as a skipped
    // placement.
    EXPECT_EQ(Held(2), crate);
    EXPECT_FALSE(crate->Placed());
    EXPECT_EQ(skips.size(), 1u);
}

TEST_F(PlacingOnline, SpawnedItemIsMadeByAPeerThatNeverSawItsKind) {
    // Must come before the meeting, so that the guest is ready when the spawn arrives.
    PickableBlock::AcceptSpawns();
    peers.Meet();
    if (peers.IsHost()) {
        const Ref<PickableBlock> item = Instantiate(*ItemFor("Stairs"));
        // Layer and start position are set before the spawn, so that the guest's copy is made with
        // them.
        item->ChangeArtLayer("Background 2");
        item->UseStartPosition = true;
        item->StartPosition = {3, 2, 0};
        Net::Spawn(item->GetObject());
    }
    Settle();
    const auto items = Scene::FindAll<PickableBlock>();
    // Picks out the item that came by a spawn from among any others in the scene.
    const auto item = std::ranges::find_if(items, &PickableBlock::IsSpawned);
    ASSERT_NE(item, items.end());
    EXPECT_EQ((*item)->placeableTemplate->Name, "Stairs");
    EXPECT_EQ((*item)->GetObject().Position2D(), Vec2(3, 2));
    EXPECT_EQ((*item)->ArtSprites.at(0)->sortingLayer.Name(), "Background 2");
}

}  // namespace
}  // namespace brambleton
