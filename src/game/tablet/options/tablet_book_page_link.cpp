/*
 * Offers an `Open` operation that finds the book among its parents and sends it to the configured
 * page; without a book, nothing happens.
 */
#include "game/tablet/options/tablet_book_page_link.h"

#include "game/cursors/pick_cursor.h"
#include "game/menus/book/inventory_book.h"

namespace brambleton {

REGISTER_COMPONENT(TabletBookPageLink);

void TabletBookPageLink::Describe(Fields& fields) {
    fields.Required("page", page);
    fields.Operation<&TabletBookPageLink::Open>("Open");
}

void TabletBookPageLink::Open(PickCursor*) {
    if (const Ref<InventoryBook> book = FindInParents<InventoryBook>()) book->GotoPage(page, true, true);
}

}  // namespace brambleton
