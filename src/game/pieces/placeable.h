#pragma once

#include "engine/assets/template.h"
#include "engine/scene/component.h"
#include "engine/system/pending.h"
#include "game/pieces/piece_category.h"
#include "game/pieces/rarity.h"

namespace brambleton {

class AttachmentGroup;
class Sprite;

/// The base of everything that players put into a level.
class Placeable : public Component {
public:
    using PieceCategory = brambleton::PieceCategory;
    using Rarity = brambleton::Rarity;

    void Describe(Fields& fields) override;

    /// For log lines.
    std::string UsefulName() const {
        Pending();
        return {};
    }

    int ID = 0;
    std::string Name;
    PieceCategory Category = PieceCategory::PLATFORM;
    Rarity BaseRarity = Rarity::Normal;
    std::vector<Template<Placeable>> FilterOverride;  ///< The pieces whose frequency this one is dealt by.
    bool isSetPiece = false;
    Ref<AttachmentGroup> Group;
    Ref<Placeable> ParentPiece;
    std::vector<Ref<Placeable>> ChildPieces;
    std::vector<Ref<Sprite>> ArtSprites;
};

}  // namespace brambleton
