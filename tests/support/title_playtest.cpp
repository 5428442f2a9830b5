/*
 * Boots the game to its title, joins with the space bar and hands back the inventory book. The
 * reference is empty if the title or the book is not found, so callers should check it.
 */
#include "support/title_playtest.h"

#include <gtest/gtest.h>

#include "engine/input/key_code.h"
#include "engine/scene/scene.h"
#include "game/menus/book/inventory_book.h"

namespace brambleton {

Ref<InventoryBook> TitlePlaytest::JoinAtTheTitle(LaunchOptions options) {
    Boot(std::move(options));
    if (!WaitForScene("MainMenu")) {
        ADD_FAILURE() << "The title never came";
        return {};
    }
    RunSeconds(1.5);
    const Object* book = Scene::FindPath("Camera/Book");
    Tap(KeyCode::Space);
    RunSeconds(2.5);
    return book ? book->Find<InventoryBook>() : Ref<InventoryBook>();
}

}  // namespace brambleton
