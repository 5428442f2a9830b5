/*
 * Passes presses on a book's navigation buttons on to the book, or opens a link. Accepting runs
 * the base button's click handling first, then the button's own action. Refreshing separately
 * decides which buttons show and which fade, from the page number, the book's state and the online
 * session.
 */
#include "game/menus/buttons/navigation_buttons.h"

#include "game/core/util/open_url_wrapper.h"
#include "game/input/controller.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/elements/main_menu_announcement.h"
#include "game/net/lobby_manager.h"

namespace brambleton {

REGISTER_COMPONENT(PickableTableOfContents);
REGISTER_COMPONENT(PickableInventoryButton);
REGISTER_COMPONENT(PickableInterfaceButton);
REGISTER_COMPONENT(PickableRuleButton);

void PickableTableOfContents::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Optional("targetPageType", targetPageType);
    fields.Optional("OnlineOnly", OnlineOnly);
}

void PickableTableOfContents::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    inventoryBook->GotoPage(targetPageType, true, false);
}

void PickableTableOfContents::Refresh() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    // Disabling clears `Visible`, which ends the refreshes until the entry is enabled again. Once
    // started, enabling refreshes at once, so outside an online game the entry hides again.
    if (OnlineOnly && !(session && session->IsInOnlineGame())) Disable();
}

void PickableInventoryButton::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Optional("job", job);
}

void PickableInventoryButton::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    if (job == ButtonJobs::NEXTPAGE) inventoryBook->NextPage(1, true, true);
    if (job == ButtonJobs::PREVIOUSPAGE) inventoryBook->PreviousPage(true, true);
    // Relies on the order of the enum: NEXTPAGE (0), PREVIOUSPAGE (1) and CLOSEINVENTORY (2)
    // unlock the field, the later jobs do not.
    if (job <= ButtonJobs::CLOSEINVENTORY) Controller::UnlockInputField();
}

void PickableInventoryButton::Refresh() {
    deactivatedInBook = !inventoryBook->ShowingOnHost && job >= ButtonJobs::CLOSEINVENTORY;
    if (job == ButtonJobs::PREVIOUSPAGE) Show(pageNumber != 0);
    if (job == ButtonJobs::NEXTPAGE) {
        // Pages count from 0, so in a book of 6 the corner on page 5 hides, as does the one just
        // before `OptionPageNumber`.
        Show(pageNumber + 1 != inventoryBook->OptionPageNumber && pageNumber + 1 != Count(inventoryBook->Pages()));
    }
    SetAlpha(deactivatedInBook ? DeactivatedAlpha() : 1);
}

void PickableInterfaceButton::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    OpenURLWrapper::Open(MainMenuAnnouncement::LinkURL());
}

}  // namespace brambleton
