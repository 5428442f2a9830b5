/*
 * Checks a part's bond to its main piece on the live scene objects; without a parent or main piece
 * the answer is false.
 */
#include "game/saves/snapshots/saveable_piece.h"

#include "game/pieces/placeable.h"

namespace brambleton {

bool SaveablePiece::IsConnectedToMainPiece() const {
    const Ref<Object> parent = placeable->GetObject().Parent();
    return mainPiece && parent && parent->IsUnder(mainPiece->placeable->GetObject());
}

}  // namespace brambleton
