/*
 * Checks what a pick cursor hovers, accepts and refuses, by mouse, finger, keys and pad, and how
 * it behaves in the inventory book, in a pause and as a rule cursor. Targets are either buttons
 * that count their calls or items from the catalogue, while listeners record the events a cursor
 * sends. Hovering follows the cursor with some delay, so tests run a few frames between moving and
 * pressing.
 */
#include "engine/audio/sound_recorder.h"
#include "engine/net/net.h"
#include "engine/render/sprite.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/cursor_fixture.h"
#include "game/cursors/pickable_block.h"
#include "game/input/controller_monitor.h"
#include "game/input/touch/touch_manager.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"

namespace brambleton {
namespace {

class CountingButton : public PickableButton {
public:
    void OnAccept(PickCursor&) override { ++accepts; }
    void PlayHoverSound() override { ++hovers; }

    int accepts = 0;
    int hovers = 0;
};

Ref<PickableBlock> MakeItem(Vec2 position) {
    const PickableBlock& first = *PlaceableMetadataList::Instance()->GetPickableByIndex(0);
    return Instantiate(first, {.position = ToVec3(position)});
}

class PickCursorTest : public CursorFixture {
protected:
    // Gives the cursor the book as its menu. The cursor lives on in the scene even if the caller
    // drops the returned reference.
    Ref<PickCursor> SeatInBook(Controller& controller, const std::string& kind = "cursors/pick_cursor") {
        Ref<PickCursor> cursor = SeatPickCursor(controller, kind);
        cursor->InventoryBookMenu = book;
        return cursor;
    }

    // Runs four frames so that the hover has caught up with the mouse before anyone looks or
    // clicks.
    void PointAt(Vec2 point) {
        MoveMouse(OnScreen(point));
        RunFrames(4);
    }

    // Inactive and 500 units up, well away from the places the tests point at.
    Ref<InventoryBook> book =
        Template<InventoryBook>("menus/book/base").Instantiate({.position = Vec3(0, 500, 0), .active = false});
};

TEST_F(PickCursorTest, MouseHoversAndClicksWhatLiesUnderIt) {
    Template<>("input/touch_controls").Instantiate();
    ControllerMonitor::Instance().SetMainMenuController(&Keys());
    Ref<PickCursor> cursor = SeatPickCursor(Keys());
    Ref<CountingButton> button = MakePickable<CountingButton>({4, 2});
    HeardEvents<PickCursorClickedBackgroundEvent> misses;
    EXPECT_TRUE(cursor->CursorSprite()->IsEnabled());

    PointAt({4, 2});
    // Resting on the button for ten more frames must not play the hover sound again.
    RunFrames(10);
    EXPECT_EQ(button->hovers, 1);
    EXPECT_EQ(button->IHoveredCursors().size(), 1u);

    Click(OnScreen({4, 2}));
    PointAt({-4, 2});
    EXPECT_TRUE(button->IHoveredCursors().empty());
    // Nothing lies here, so this click counts as a miss and leaves the button's count at 1.
    Click(OnScreen({-4, 2}));
    EXPECT_EQ(button->accepts, 1);
    EXPECT_EQ(misses.size(), 1u);
}

TEST_F(PickCursorTest, FingerIsItsOwnCursorAndHoversOnlyWhileDown) {
    Template<>("input/touch_controls").Instantiate();
    // The touch comes before the keyboard is made the menu controller, so that the keyboard player
    // is taken to be playing by finger.
    TouchAt(OnScreen({-5, 5}));
    RunFrames();
    ControllerMonitor::Instance().SetMainMenuController(&Keys());
    Lift();
    TouchManager::SetControlsEnabled(false);
    Ref<PickCursor> cursor = SeatPickCursor(Keys());
    Ref<CountingButton> button = MakePickable<CountingButton>({4, 2});
    // With the touch controls off, the finger itself is the cursor and no sprite is drawn. Turning
    // them on at the end brings the sprite back, as the cursor is then steered from a distance.
    EXPECT_FALSE(cursor->CursorSprite()->IsEnabled());

    TapScreen(OnScreen({4, 2}));
    RunFrames(4);
    EXPECT_EQ(button->accepts, 1);
    // Lifting the finger ends the hover, so the next tap must reach only the new button and not
    // accept the old one again.
    EXPECT_FALSE(cursor->isHovering());

    Ref<CountingButton> next = MakePickable<CountingButton>({-4, 2});
    TapScreen(OnScreen({-4, 2}));
    RunFrames(4);
    EXPECT_EQ(next->accepts, 1);
    EXPECT_EQ(button->accepts, 1);

    TouchManager::SetControlsEnabled(true);
    EXPECT_TRUE(cursor->CursorSprite()->IsEnabled());
}

TEST_F(PickCursorTest, TwoPicksInOneFrameFollowEachOther) {
    Ref<PickableBlock> piece = MakeItem({0, 0});
    Ref<PickCursor> first = SeatInBook(Keys());
    Ref<PickCursor> second = SeatInBook(NewPad());
    HeardEvents<PickBlockEvent> picks;
    // Stirs the pad without accepting, since a cursor hovers only after its player has done
    // something.
    pad->Tap(PadButton::Action3);
    RunFrames(3);

    Hold(KeyCode::Space);
    pad->Hold(PadButton::Action1);
    // Stops at the first pick, with both accepts already given over the same item. Exactly one
    // must be there now, and the other follows within two frames instead of being lost or sent
    // together with it.
    ASSERT_TRUE(WaitUntil([&] { return !picks.empty(); }));
    EXPECT_EQ(picks.size(), 1u);
    RunFrames(2);
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[1].PlayerNumber, 2);
    EXPECT_EQ(picks[1].PickablePiece, piece.Get());
    EXPECT_FALSE(first->Enabled() || second->Enabled());
}

TEST_F(PickCursorTest, PieceThatIsSwitchedOffOrOnAnotherPageCannotBePicked) {
    SoundRecorder sounds;
    Ref<PickCursor> cursor = SeatInBook(Keys());
    Ref<PickableBlock> piece = MakeItem({3, 0});
    GameSettings::GetInstance().SetGameMode(GameMode::CREATIVE);
    piece->DeactivateItem();
    PointAt({3, 0});
    Tap(KeyCode::Space);
    EXPECT_EQ(sounds.TimesPosted("UI_Inventory_CannotPlace"), 1);
    // A pick that succeeds disables the cursor, so one still enabled shows that the press was
    // refused.
    EXPECT_TRUE(cursor->Enabled());

    piece->inventoryBook = book;
    // The mouse stays where it was: being on a page that is not open is enough to end the hover.
    piece->pageNumber = book->currentPage + 1;
    RunFrames(4);
    EXPECT_FALSE(cursor->isHovering());
}

TEST_F(PickCursorTest, PausingPlayerKeepsALiveCursorAndResumesWithBack) {
    Ref<PickCursor> cursor = SeatInBook(Keys());
    cursor->Disable(false, false);
    // Set while the cursor is disabled, so that it is already in pause mode when it comes back.
    cursor->PauseMode = true;
    cursor->Enable();
    GameState::GetInstance().Paused = true;
    GameEventManager::SendEvent(PauseEvent{.Paused = true, .PlayerNumber = 1});
    // The event names the cursor's own player, who needs the cursor to work the pause menu.
    EXPECT_FALSE(cursor->Paused());

    HeardEvents<PlayerInventoryEvent> leavings;
    // Lets the newly enabled cursor run before Back is pressed, since presses from before that
    // time are forgotten.
    RunFrames(2);
    Tap(KeyCode::B);
    EXPECT_FALSE(GameState::GetInstance().Paused);
    EXPECT_FALSE(cursor->Enabled());
    ASSERT_EQ(leavings.size(), 1u);
    EXPECT_TRUE(leavings[0].LeavingPauseMenu);
}

TEST_F(PickCursorTest, RuleCursorSwitchesPiecesOnTheHostOnlyAndLeavesWithBack) {
    SeatInBook(Keys(), "cursors/rule_pick_cursor");
    Ref<PickableBlock> piece = MakeItem({3, 0});
    piece->inventoryBook = book;
    piece->InLobby = true;
    PointAt({3, 0});
    Tap(KeyCode::Space);
    // Nobody is hosting yet, so the press changes nothing. The same press after StartLocalHost
    // switches the piece off.
    EXPECT_TRUE(piece->Available());

    book->ShowingOnHost = true;
    Net::StartLocalHost();
    RunFrames(3);
    Tap(KeyCode::Space);
    EXPECT_FALSE(piece->Available());

    HeardEvents<PlayerInGameRuleEvent> leavings;
    Tap(KeyCode::B);
    ASSERT_EQ(leavings.size(), 1u);
    EXPECT_FALSE(leavings[0].Entered);
}

}  // namespace
}  // namespace brambleton
