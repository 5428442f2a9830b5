#pragma once

#include <vector>

#include "engine/scene/objects/ref.h"
#include "game/core/types/piece_category.h"
#include "game/core/types/rarity.h"
#include "game/core/util/installed.h"

namespace brambleton {

class Placeable;

/// The piece catalogue as the rules read it: the pieces by catalogue index, and how each is dealt until a preset says
/// otherwise. The catalogue lies above the rules and installs itself; until it has, the rules see no pieces.
class IRuleCatalogue : public Installed<IRuleCatalogue> {
public:
    virtual int Length() const = 0;

    /// Empty outside the list, and where the list has a gap.
    virtual Ref<Placeable> PieceAt(int index) const = 0;

    /// Every piece by catalogue index, with an empty entry at each gap.
    std::vector<Ref<Placeable>> Pieces() const;

    /// The pieces whose frequency this one is dealt by: empty for a piece that has a frequency of its own.
    virtual std::vector<Ref<Placeable>> FilterOverride(const Placeable& piece) const = 0;

    virtual Rarity BaseRarity(const Placeable& piece) const = 0;

    virtual PieceCategory Category(const Placeable& piece) const = 0;

protected:
    ~IRuleCatalogue() = default;
};

}  // namespace brambleton
