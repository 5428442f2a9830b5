/*
 * Answers who is linked, who can be reached and what kinds of pieces a group holds, without
 * changing its links. Some questions scan the group's flat list `links`; others walk from node to
 * node through the nodes' own `Links`, starting at the root, so the two lists must agree. The walk
 * in `Reach` borrows the `Marked` flag of the nodes, so one walk must end before the next begins.
 */
#include "engine/render/debug/debug_lines.h"
#include "engine/system/log.h"
#include "game/pieces/attachment/attachment_group.h"
#include "game/pieces/placeable.h"

namespace brambleton {
namespace {

bool IsSetPiece(const Placeable& piece) {
    return piece.isSetPiece;
}

AttachmentNode* FirstNodeOf(const Placeable& piece, const std::vector<AttachmentNode*>& nodes) {
    auto found = std::ranges::find(nodes, &piece, [](const AttachmentNode* node) { return node->Piece.Get(); });
    return found == nodes.end() ? nullptr : *found;
}

}  // namespace

bool AttachmentGroup::HasLink(const Placeable& a, const Placeable& b) const {
    return std::ranges::any_of(links, [&](const AttachmentLink& link) { return link.Joins(&a, &b); });
}

// Built from the links alone, so a group without links has no nodes here, even if it has a top
// node.
AttachmentGroup::Nodes AttachmentGroup::AllNodes() const {
    Nodes nodes;
    for (const AttachmentLink& link : links) {
        nodes.insert(link.Top);
        nodes.insert(link.Bottom);
    }
    return nodes;
}

AttachmentNode* AttachmentGroup::FindNodeForPlaceable(const Placeable& piece) const {
    if (piece.Group.get() != this) {
        Log::Error("FindNodeForPlaceable: Wrong group!");
        return nullptr;
    }
    const Nodes nodes = FindNodesForPlaceable(piece);
    return nodes.empty() ? nullptr : nodes[0].Get();
}

AttachmentGroup::Nodes AttachmentGroup::FindNodesForPlaceable(const Placeable& piece) const {
    if (piece.Group.get() != this) {
        Log::Error(
            "FindNodeForPlaceable: Wrong group! {} {}", piece.UsefulName(),
            piece.Group ? fmt::format("is in group {} -- this is group {}", piece.Group->id, id) : "is not in a group");
        return {};
    }
    Nodes nodes = AllNodes();
    nodes.erase_if([&](const AttachmentNode* node) { return node->Piece.Get() != &piece; });
    return nodes;
}

AttachmentNode* AttachmentGroup::Root() const {
    // Tests the piece and not just `topNode`, because the node can outlive its piece; the first
    // link then gives the start.
    if (TopParent()) return topNode;
    return links.empty() ? nullptr : links.front().Top.Get();
}

/// The nodes to which links lead from `root`, nearest first.
std::vector<AttachmentNode*> AttachmentGroup::Reach(AttachmentNode& root, const PieceTest& mayEnter) {
    // Result and queue in one: the list grows as it is read, hence the index, since iterators
    // might not survive `push_back`. With links A-B and B-C, root A gives A, B, C.
    std::vector<AttachmentNode*> reached{&root};
    root.Marked = true;
    for (size_t next = 0; next < reached.size(); ++next) {
        const AttachmentNode& node = *reached[next];
        for (const AttachmentLink& link : node.Links) {
            AttachmentNode* other = link.OtherEnd(node);
            // With a test, a node whose piece is gone blocks the way; without one, the walk passes
            // through it. The root itself is not tested.
            if (!other || other->Marked || (mayEnter && !(other->Piece && mayEnter(*other->Piece)))) continue;
            other->Marked = true;
            reached.push_back(other);
        }
    }
    // A mark left behind would make the next search skip that node.
    for (AttachmentNode* node : reached) node->Marked = false;
    return reached;
}

AttachmentNode* AttachmentGroup::IsConnected(const Placeable& piece) const {
    AttachmentNode* root = Root();
    return root ? isConnectedTo(*root, piece) : nullptr;
}

AttachmentNode* AttachmentGroup::isConnectedTo(AttachmentNode& root, const Placeable& piece) {
    return FirstNodeOf(piece, Reach(root));
}

bool AttachmentGroup::AnyPiece(const PieceTest& test) const {
    return std::ranges::any_of(AllNodes(),
                               [&](const AttachmentNode* node) { return node->Piece && test(*node->Piece); });
}

bool AttachmentGroup::ContainsSetPieces() const {
    return AnyPiece(IsSetPiece);
}

bool AttachmentGroup::ContainsNonSetPieces() const {
    return AnyPiece(std::not_fn(IsSetPiece));
}

bool AttachmentGroup::ContainsMixedPieces() const {
    return ContainsSetPieces() && ContainsNonSetPieces();
}

bool AttachmentGroup::HasMovingSetPieceOnTop() const {
    Ref<Placeable> top = TopParent();
    return top && top->isSetPiece && top->IsMobileBlock();
}

bool AttachmentGroup::SetPieceConnected(const Placeable& piece) const {
    // `HasMovingSetPieceOnTop` must come first, as it ensures that `topNode` is there to follow.
    // If set pieces S and T are joined only through a player's piece P, the walk from S stops at P
    // and T is not connected.
    return piece.isSetPiece && HasMovingSetPieceOnTop() && FirstNodeOf(piece, Reach(*topNode, IsSetPiece));
}

Ref<Placeable> AttachmentGroup::FindFirstConnectedSetPiece(const Placeable& piece) const {
    auto refuse = [](std::string_view reason) {
        Log::Error("FindFirstConnectedSetPiece: {}", reason);
        return nullptr;
    };
    if (piece.Group.get() != this) return refuse("Wrong group!");
    if (piece.isSetPiece) return refuse("p.isSetPiece == true");
    if (!HasMovingSetPieceOnTop()) return nullptr;

    Nodes queue = FindNodesForPlaceable(piece);
    if (queue.empty()) return refuse("Can't find start node");
    // Relies on the set itself to drop repeats and leaves `Marked` alone, since
    // `SetPieceConnected` runs a marking walk inside this loop.
    for (size_t next = 0; next < queue.size(); ++next) {
        const AttachmentNode& node = *queue[next];
        if (!node.Piece) continue;
        if (node.Piece->isSetPiece) {
            if (SetPieceConnected(*node.Piece)) return node.Piece;
            continue;
        }
        for (const AttachmentLink& link : node.Links) {
            if (AttachmentNode* other = link.OtherEnd(node)) queue.insert(other);
        }
    }
    return nullptr;
}

}  // namespace brambleton
