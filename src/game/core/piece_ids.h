#pragma once

#include "game/core/util/installed.h"

namespace brambleton {

/// The ids of the pieces in play on this peer, for the layers below the pieces. The cursors install it.
class PieceIds : public Installed<PieceIds> {
public:
    /// Whether a piece in play has that id, leaving out the one in the hand of that player's cursor.
    virtual bool TakenBesides(int id, int holder) const = 0;

    /// Whether a piece in play has that id and stays where it is for the rest of the match, so that no cursor lifts
    /// it. What holds only for a while, a hand that holds the piece or a bomb's blast, does not count.
    virtual bool LockedInPlace(int id) const = 0;

protected:
    ~PieceIds() = default;
};

}  // namespace brambleton
