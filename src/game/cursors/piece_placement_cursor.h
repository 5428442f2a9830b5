#pragma once

#include "engine/system/pending.h"
#include "game/cursors/cursor.h"

namespace brambleton {

class InventoryBook;

/// The cursor that carries a piece through the level and puts it down.
class PiecePlacementCursor : public Cursor {
public:
    Ref<Placeable> Piece() const {
        Pending();
        return nullptr;
    }
    virtual void SetPiece(Placeable*, bool /*destroyPrevious*/, bool /*pickup*/) { Pending(); }

    Ref<InventoryBook> InventoryBookMenu;
    bool KeepPiece = false;

protected:
    Ref<Collider> SelectionCollider;
};

}  // namespace brambleton
