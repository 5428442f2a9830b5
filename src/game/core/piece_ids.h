#pragma once

#include "game/core/util/installed.h"

namespace brambleton {

/// The ids of the pieces in play on this peer, for the layers below the pieces. The cursors install it.
class PieceIds : public Installed<PieceIds> {
public:
    /// Whether a piece in play has that id, leaving out the one in the hand of that player's cursor.
    virtual bool TakenBesides(int id, int holder) const = 0;

protected:
    ~PieceIds() = default;
};

}  // namespace brambleton
