/*
 * Lets a player switch pieces on and off in the rule book and find the way back out of it. OnBack
 * turns a page where it can and otherwise falls through to OnInventory, which first offers the
 * press to the open screen through StepBackOnScreen and leaves the book if nothing there uses it.
 * RefuseToLeave blocks both ways while no piece is available on the tablet page.
 */
#include "game/cursors/rule_pick_cursor.h"

#include "game/core/events/menu_events.h"
#include "game/core/players/player.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pickable_block.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/buttons/dropdown_menu.h"
#include "game/menus/buttons/pickable_network_button.h"
#include "game/tablet/tablet.h"

namespace brambleton {
namespace {

constexpr int UiLayer = 5;
constexpr int ContentsPage = 1;

bool NoPieceIsAvailable() {
    return GameSettings::GetInstance().AvailableBlocks() < 1;
}

}  // namespace

REGISTER_COMPONENT(RulePickCursor);

void RulePickCursor::OnStart() {
    PickCursor::OnStart();
    SetLayer(UiLayer, false);
}

void RulePickCursor::dealWithPickable() {
    const Ref<PickableBlock> piece = lastHoveredPick.As<PickableBlock>();
    // The toggle works only while the book is showing on the host.
    if (!piece || !piece->GetInventoryBook() || !piece->GetInventoryBook()->ShowingOnHost) return;
    piece->Available() ? piece->DeactivateItem() : piece->ActivateItem();
}

void RulePickCursor::OnBack() {
    if (!InventoryBookMenu) return;
    InventoryBook& book = *InventoryBookMenu;
    // RefuseToLeave is asked first because it also sends the notice to the player. Off the tablet
    // page, a book with no piece available refuses without one.
    if (book.backEnabled && (RefuseToLeave() || NoPieceIsAvailable())) return;

    // With back enabled, a book outside screen mode returns to backPage. Otherwise just the main
    // menu book turns pages: from page 4 it goes to page 1, and from page 1 the press goes on to
    // OnInventory.
    const bool turnsPages = book.backEnabled ? !book.ScreenMode : book.MainMenuBook;
    const int target = book.backEnabled ? book.backPage : ContentsPage;
    if (turnsPages && book.currentPage != target) {
        book.GotoPage(target, false, false);
    } else {
        OnInventory();
    }
}

void RulePickCursor::OnInventory() {
    if (!InventoryBookMenu || RefuseToLeave() || InventoryBookMenu->FrozenOnPage) return;
    if (!InventoryBookMenu->CurrentScreenpage || !StepBackOnScreen()) LeaveBook();
}

// More than a query: each refusal sends the event again, so call it once for each press.
bool RulePickCursor::RefuseToLeave() const {
    if (!IsOnTabletPage() || !NoPieceIsAvailable()) return false;
    GameEventManager::SendEvent(SpecialUIEvent{SpecialUIEvent::SpecialUI::NOITEMSELECTED});
    return true;
}

// True means the press is used up. The innermost thing goes first: an open submenu or dropdown,
// then the tablet, then the screen's own back button.
bool RulePickCursor::StepBackOnScreen() {
    const InventoryBook& book = *InventoryBookMenu;
    const Ref<InventoryPage> page = book.CurrentScreenpage;

    const Ref<UndergroundComputer> computer =
        page == book.SecondScreenPage ? page->Find<UndergroundComputer>() : nullptr;
    if (computer && (computer->IsInSubmenu() || DropdownMenu::dropdownDeployed)) {
        computer->BackOutOfSubmenu(false);
        return true;
    }

    const Ref<Tablet> tablet = book.TabletPage ? book.TabletPage->Find<Tablet>() : nullptr;
    if (tablet && page == book.TabletPage && tablet->OnPressBack(*this)) return true;

    const bool leadsBack = page->ScreenBackButtonTarget != InventoryPage::PageTypes::nonePage;
    if (leadsBack && book.ScreenMode && PickableNetworkButton::backButton) {
        PickableNetworkButton::backButton->OnAccept(*this);
        return true;
    }

    if (book.MainMenuBook && tablet) tablet->OpenQuitMenu(*this);
    // The main menu book is never left from a screen, even if it has no tablet to open the quit
    // menu.
    return book.MainMenuBook;
}

void RulePickCursor::LeaveBook() {
    const Player* player = FindLocalPlayer();
    // The local player may be gone already, in which case the book gets a null controller and goes
    // by the number.
    InventoryBookMenu->RemovePlayer(networkNumber, player ? player->UseController().Get() : nullptr);
    Vanish();
    GameEventManager::SendEvent(PlayerInGameRuleEvent(false, networkNumber, true));
}

}  // namespace brambleton
