#pragma once

#include "game/pieces/active_block.h"

namespace brambleton {

class MultipieceBlock;

/// One of the parts of a `MultipieceBlock`.
class MultipiecePart : public ActiveBlock {
public:
    void Describe(Fields& fields) override;

    /// That of the whole, for as long as it belongs to one.
    float GetTotalMass() const override;

    /// What it would rest on.
    Ref<Object> CollidingWith() const;

    Ref<Sprite> PartSprite;  ///< Shows an end or a middle, as the whole decides.
    Ref<MultipieceBlock> MainBlock;

protected:
    void OnDestroy() override;
};

}  // namespace brambleton
