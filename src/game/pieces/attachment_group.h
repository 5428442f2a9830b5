#pragma once

#include <vector>

#include "engine/scene/ref.h"
#include "engine/system/pending.h"

namespace brambleton {

class Placeable;
struct AttachmentNode;

struct AttachmentLink {
    AttachmentNode* Top = nullptr;
    AttachmentNode* Bottom = nullptr;

    bool operator==(const AttachmentLink&) const = default;
};

struct AttachmentNode {
    Ref<Placeable> Piece;
    std::vector<AttachmentLink> Links;
};

/// Pieces that are glued together.
class AttachmentGroup : public Tracked {
public:
    /// The piece that carries the others; empty for a group that does not move.
    Ref<Placeable> TopParent() const {
        Pending();
        return nullptr;
    }

    int id = 0;  ///< -1 once it is deleted.
    std::vector<AttachmentLink> links;
};

}  // namespace brambleton
