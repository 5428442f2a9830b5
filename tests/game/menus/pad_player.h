#pragma once

#include "game/core/players/player.h"
#include "game/core/players/player_manager.h"
#include "game/core/state/game_state.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller.h"
#include "game/menus/book/inventory_book.h"

namespace brambleton {

/// Seats one more player at the open book, who steers with the controller of the pad plugged in last, and shows their
/// cursor. The caller plugs the pad first and lets a frame or two run before the cursor moves.
inline Ref<PickCursor> SeatPadPlayer(InventoryBook& book) {
    Controller& controller = *GameState::GetInstance().Controllers.back();
    Player& player = *PlayerManager::GetInstance().AddPlayer(&controller);
    controller.AddPlayer(player.Number);
    const Ref<PickCursor> cursor = book.AddPlayer(player.Number, player.Number, &controller, Animals::FOX);
    book.ShowCursor(player.Number);
    return cursor;
}

}  // namespace brambleton
