#pragma once

#include "game/cursors/pick_cursor.h"

namespace brambleton {

/// The cursor of the rule book: it switches pieces on and off, and backs out through the book's pages and screens.
class RulePickCursor : public PickCursor {
private:
    void OnStart() override;
    void OnBack() override;
    void OnInventory() override;
    void dealWithPickable() override;

    /// Nobody leaves the tablet while every piece is switched off. Tells the player so.
    bool RefuseToLeave() const;

    /// Whether the screen had somewhere to go back to.
    bool StepBackOnScreen();
    void LeaveBook();
};

}  // namespace brambleton
