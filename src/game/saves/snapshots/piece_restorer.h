#pragma once

#include <set>

#include "game/saves/snapshots/saveable_piece.h"

namespace brambleton {

class MultipiecePart;
class Object;

/// Turns records into placed pieces. It does the same on every peer, so that all end up with the same ids.
class PieceRestorer {
public:
    /// A record with the id of one of `levelPieces` moves that piece, and makes no new one.
    PieceRestorer(const SaveablePieces& records, const SaveablePieces& levelPieces, bool asUnsaveable);

    /// What goes wrong with one piece is logged, and leaves the others alone.
    void Restore();

    /// False, with an error line, if `child` would end up under itself or absurdly deep.
    static bool MayHangUnder(const Object& parent, const Object& child);

private:
    void ForEachRecord(void (PieceRestorer::*step)(SaveablePiece&));
    void Create(SaveablePiece& record);
    Object& ReuseOrInstantiate(const SaveablePiece& record, const Object& original) const;
    void SetUp(SaveablePiece& record, Object& object);
    void TakeID(const SaveablePiece& record);
    void RestoreDirections(SaveablePiece& record);
    void ClaimPart(SaveablePiece& record);
    void RestorePose(SaveablePiece& record);
    void Link(SaveablePiece& record);
    void LinkToPath(SaveablePiece& record);
    void Seat(SaveablePiece& record);
    void DestroyUnusedParts();
    void Place(SaveablePiece& record);

    const SaveablePieces& records;
    const SaveablePieces& levelPieces;
    bool asUnsaveable;
    std::set<Ref<MultipiecePart>> unusedParts;  ///< In order of creation.
    int highestSequenceNumber = 0;
};

}  // namespace brambleton
