#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

class AttachmentGroup;
class Sprite;

/// The base of everything that players put into a level.
class Placeable : public Component {
public:
    void Describe(Fields& fields) override {
        Pending();
        fields.Optional("Name", Name);
    }

    /// For log lines.
    std::string UsefulName() const {
        Pending();
        return {};
    }

    int ID = 0;
    std::string Name;
    bool isSetPiece = false;
    Ref<AttachmentGroup> Group;
    Ref<Placeable> ParentPiece;
    std::vector<Ref<Placeable>> ChildPieces;
    std::vector<Ref<Sprite>> ArtSprites;
};

}  // namespace brambleton
