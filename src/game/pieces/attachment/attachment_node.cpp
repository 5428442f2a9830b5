/*
 * Joins pieces by links between their nodes. A link is a small value that both end nodes hold as
 * equal copies, so taking one away means a `Forget` at both ends, matched by value.
 */
#include "game/pieces/attachment/attachment_node.h"

#include "game/pieces/placeable.h"

namespace brambleton {

AttachmentLink AttachmentLink::Form(AttachmentNode& top, AttachmentNode& bottom) {
    const AttachmentLink link{&top, &bottom};
    top.Links.push_back(link);
    bottom.Links.push_back(link);
    return link;
}

Placeable* AttachmentLink::TopPiece() const {
    return Top ? Top->Piece.Get() : nullptr;
}

Placeable* AttachmentLink::BottomPiece() const {
    return Bottom ? Bottom->Piece.Get() : nullptr;
}

bool AttachmentLink::Joins(const Placeable* a, const Placeable* b) const {
    return (TopPiece() == a && BottomPiece() == b) || (TopPiece() == b && BottomPiece() == a);
}

// `node` must be one end of the link; for a stranger the answer is `Top`.
AttachmentNode* AttachmentLink::OtherEnd(const AttachmentNode& node) const {
    return Top.Get() == &node ? Bottom : Top;
}

void AttachmentNode::Forget(const AttachmentLink& link) {
    if (auto found = std::ranges::find(Links, link); found != Links.end()) Links.erase(found);
}

}  // namespace brambleton
