/*
 * Steers the inventory book and the tablet shown in it with the buttons of a pick cursor. Back,
 * inventory and page buttons act on the book, but the tablet gets its share first while its page
 * is on the screen. Leaving ends either in a request to resume the game or, outside the pause
 * menu, in the cursor vanishing.
 */
#include "engine/net/net.h"
#include "game/core/events/match_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/state/game_state.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/net/lobby_manager.h"
#include "game/tablet/tablet.h"

namespace brambleton {

// The page comparison alone would not do: a book without a `TabletPage` or outside `ScreenMode`
// never counts.
bool PickCursor::IsOnTabletPage() const {
    const InventoryBook* book = InventoryBookMenu;
    return book && book->ScreenMode && book->TabletPage && book->CurrentScreenpage == book->TabletPage;
}

Tablet* PickCursor::ShownTablet() const {
    return IsOnTabletPage() ? InventoryBookMenu->TabletPage->Find<Tablet>().Get() : nullptr;
}

void PickCursor::ScrollTablet(const InputEvent& event) {
    Vec2 direction;
    switch (event.Key) {
        case InputKey::Up2: direction = {0, 1}; break;
        case InputKey::Down2: direction = {0, -1}; break;
        case InputKey::Left2: direction = {-1, 0}; break;
        case InputKey::Right2: direction = {1, 0}; break;
        default: return;
    }
    // The value scales the direction, so `Left2` with 0.5 scrolls by (-0.5, 0).
    if (Tablet* tablet = ShownTablet()) tablet->AccumulateCursorScroll(*this, direction * event.Valuef);
}

void PickCursor::OnStartButton() {
    // A press shortly after an input field was active is ignored, so it does not leave the page as
    // well.
    if (InventoryBookMenu && !Controller::InputFieldWasActiveRecently()) OnBack();
}

void PickCursor::OnBack() {
    ClearHoverPick();
    if (!InventoryBookMenu) return;
    if (InventoryBookMenu->backEnabled) {
        InventoryBookMenu->GotoPage(InventoryBookMenu->backPage, false, false);
    } else {
        OnInventory();
    }
}

void PickCursor::OnInventory() {
    if (!InventoryBookMenu || InventoryBookMenu->FrozenOnPage) return;
    // The tablet may use up the press, and then the book stays open.
    if (Tablet* tablet = ShownTablet(); tablet && tablet->OnPressBack(*this)) return;

    if (PauseMode) {
        ClearHoverPick();
        if (!InventoryBookMenu->FrozenOnPage && !InventoryBookMenu->FrozenWhileOpening) AskToResume();
    } else {
        Vanish();
        GameEventManager::SendEvent(PlayerInventoryEvent{.Entered = false, .PlayerNumber = networkNumber});
    }
}

void PickCursor::AskToResume() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    if (session && session->IsInOnlineGame()) {
        // An online game is resumed by a soft pause event alone. Otherwise the game state is
        // changed first, so that listeners to `PauseEvent` already find it running.
        GameEventManager::SendEvent(SoftPauseEvent{
            .SoftPaused = false, .PlayerNumber = networkNumber, .HostPausing = IsSpawned() && Net::IsHost()});
    } else {
        GameState::GetInstance().Paused = false;
        GameEventManager::SendEvent(PauseEvent{.Paused = false, .PlayerNumber = networkNumber});
    }
}

void PickCursor::TurnPage(bool toLeft) {
    ClearHoverPick();
    if (!InventoryBookMenu) return;

    // The book is not mirrored with the level, so this undoes the swap of the two buttons.
    const bool backward = toLeft != Modifiers::GetInstance().CameraFlippedOnX();
    if (!InventoryBookMenu->ScreenMode) {
        backward ? InventoryBookMenu->PreviousPage(true, true) : InventoryBookMenu->NextPage(1, true, true);
    } else if (Tablet* tablet = ShownTablet()) {
        backward ? tablet->OnRotateLeft(*this) : tablet->OnRotateRight(*this);
    }
}

}  // namespace brambleton
