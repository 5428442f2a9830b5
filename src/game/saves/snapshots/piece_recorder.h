#pragma once

#include <unordered_map>

#include "game/saves/snapshots/saveable_piece.h"

namespace brambleton {

class Object;

/// Makes the records of the pieces that stand in a level, and works out what hangs on what.
class PieceRecorder {
public:
    static SaveablePieces Record(const std::vector<Ref<PlaceableMetadata>>& allMetadata);

private:
    void Visit(Placeable& piece, PlaceableMetadata& metadata);
    void VisitChild(Placeable& child);
    void LinkToMainPiece(SaveablePiece& record) const;
    void LinkToParent(SaveablePiece& record) const;
    bool LinkToAttachmentPoint(SaveablePiece& record, const Placeable& above) const;
    void LinkToDestination(SaveablePiece& record) const;
    const SaveablePiece* RecordOf(const Object& object) const;

    SaveablePieces records;
    std::unordered_map<const Object*, const SaveablePiece*> visited;  ///< Null for a piece that is left out.
};

}  // namespace brambleton
