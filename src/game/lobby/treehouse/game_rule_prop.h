#pragma once

#include <string>

#include "game/lobby/treehouse/usable_prop.h"
#include "game/menus/book/page_types.h"

namespace brambleton {

class InventoryBook;

/// A stand in the treehouse that opens the lobby's book at its page, such as the rule stand or the level computer.
/// It hands the player to the book, which takes the player in and out of its menu; the stand holds nobody still.
class GameRuleProp : public UsableProp {
public:
    void Describe(Fields& fields) override;
    bool Use(LobbyPlayer* lobbyPlayer, InputKey key) override;

    /// Set by the treehouse once it has made its book.
    static inline Ref<InventoryBook> GameRuleBook;

private:
    PageTypes targetPage = PageTypes::RulePage;
    std::string audioString;  ///< Empty for the book's own sound.
};

}  // namespace brambleton
