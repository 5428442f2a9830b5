#pragma once

#include "support/playtest.h"

namespace brambleton {

class InventoryBook;

/// The real game from its title, where a test joins from the keyboard as a player would.
class TitlePlaytest : public Playtest {
protected:
    /// Boots the game, waits at the title, and joins there with Space, which puts the book up at the tablet's page.
    /// The book is empty, and the test has failed, if the title never came.
    Ref<InventoryBook> JoinAtTheTitle(LaunchOptions options = {});
};

}  // namespace brambleton
