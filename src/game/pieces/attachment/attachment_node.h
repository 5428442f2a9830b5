#pragma once

#include <memory>
#include <vector>

#include "engine/scene/objects/ref.h"

namespace brambleton {

class Placeable;
struct AttachmentNode;

/// Two pieces hold together. The ends of a link that a group lists are never empty, though their pieces may be gone.
struct AttachmentLink {
    /// Enters the link in both nodes.
    static AttachmentLink Form(AttachmentNode& top, AttachmentNode& bottom);

    Placeable* TopPiece() const;
    Placeable* BottomPiece() const;

    /// In either direction.
    bool Joins(const Placeable* a, const Placeable* b) const;
    AttachmentNode* OtherEnd(const AttachmentNode& node) const;

    bool operator==(const AttachmentLink&) const = default;

    Ref<AttachmentNode> Top;
    Ref<AttachmentNode> Bottom;
};

/// Stands for a piece in some of its links. Groups own the nodes, and may share one while they are being joined.
struct AttachmentNode : Tracked, std::enable_shared_from_this<AttachmentNode> {
    explicit AttachmentNode(Ref<Placeable> piece) : Piece(piece) {}

    /// Takes the first such entry out of `Links`.
    void Forget(const AttachmentLink& link);

    Ref<Placeable> Piece;
    std::vector<AttachmentLink> Links;
    bool Marked = false;  ///< Reached by the present search.
};

}  // namespace brambleton
