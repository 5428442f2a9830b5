#pragma once

#include "game/cursors/piece_placement_cursor.h"

namespace brambleton {

/// A placement cursor that takes one placed piece out of the level and vanishes with it.
class PartyCursor : public PiecePlacementCursor {
public:
    using PiecePlacementCursor::SetSprites;
    void SetSprites(const CharacterSpriteLibrary* spriteLib) override;
    void SetPiece(Placeable* piece, bool destroyPrevious, bool pickup) override;
    void Enable() override;

private:
    void OnStep() override;
    void OnAccept() override;
    Routine tryPickPiece();

    /// Who has picked since their last physics step.
    static inline Ref<PartyCursor> placementLock;
};

}  // namespace brambleton
