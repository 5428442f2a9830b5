#pragma once

#include "engine/scene/objects/ref.h"
#include "game/core/util/installed.h"

namespace brambleton {

class Placeable;
class PickableBlock;

/// The items that stand for the pieces in the party box and the book. They lie above the pieces and install this as
/// the program starts.
class PieceItems : public Installed<PieceItems> {
public:
    /// The template of the item for `piece`; empty for a piece that has none.
    virtual Ref<PickableBlock> ItemFor(const Placeable& piece) const = 0;

protected:
    ~PieceItems() = default;
};

}  // namespace brambleton
