/*
 * Keeps a group of attached pieces as nodes joined by links, with at most one node as top parent,
 * to which the other pieces are handed. New links pass through Admit and AddLink, which refuse
 * duplicates and choose a parent when there is none; MergeGroups moves the links of one group into
 * another. Pieces hold their group by shared pointer, so changing a piece's Group can release a
 * group still at work, and several methods hold a reference of their own against that.
 */
#include "game/pieces/attachment/attachment_group.h"

#include "engine/system/log.h"
#include "game/pieces/placeable.h"

namespace brambleton {

// Members call shared_from_this, which needs a shared pointer to own the group already.
std::shared_ptr<AttachmentGroup> AttachmentGroup::Create() {
    return std::shared_ptr<AttachmentGroup>(new AttachmentGroup);
}

std::shared_ptr<AttachmentGroup> AttachmentGroup::Create(Placeable& top, Placeable& bottom) {
    std::shared_ptr<AttachmentGroup> group = Create();
    AttachmentNode& topEnd = group->NewNode(top);
    group->AddLink(AttachmentLink::Form(topEnd, group->NewNode(bottom)));
    top.Group = bottom.Group = group;
    // Set by hand, because adding a link directly does not count pieces; Admit does that.
    group->PieceCount = 2;
    return group;
}

AttachmentNode& AttachmentGroup::NewNode(Placeable& piece) {
    auto node = std::make_shared<AttachmentNode>(&piece);
    ownedNodes.insert(node);
    return *node;
}

void AttachmentGroup::Append(const AttachmentLink& link) {
    // Shares both nodes, so those that came from another group live on when that group goes.
    ownedNodes.insert(link.Top->shared_from_this());
    ownedNodes.insert(link.Bottom->shared_from_this());
    links.push_back(link);
}

bool AttachmentGroup::AddLink(Placeable& inGroup, Placeable& newPiece, bool newIsTop) {
    const auto keepAlive = shared_from_this();
    AttachmentNode* anchor = inGroup.Group ? inGroup.Group->FindNodeForPlaceable(inGroup) : nullptr;
    if (!anchor) {
        Log::Warning("Link not added; {} has no existing node.", inGroup.UsefulName());
        return false;
    }
    AttachmentNode* knownNode = newPiece.Group ? newPiece.Group->FindNodeForPlaceable(newPiece) : nullptr;
    if (!Admit(*anchor, knownNode, newPiece, newIsTop)) {
        Log::Warning("Link not added");
        return false;
    }
    // The step that AddLinkNoAttach leaves out: there the piece joins the group without being
    // handed to the parent.
    HandToTop(&newPiece);
    return true;
}

bool AttachmentGroup::AddLinkNoAttach(Placeable& inGroup, Placeable& newPiece, bool newIsTop) {
    const auto keepAlive = shared_from_this();
    AttachmentNode* anchor = IsConnected(inGroup);
    return anchor && Admit(*anchor, IsConnected(newPiece), newPiece, newIsTop);
}

bool AttachmentGroup::Admit(AttachmentNode& anchor, AttachmentNode* knownNode, Placeable& newPiece, bool newIsTop) {
    AttachmentNode& node = knownNode ? *knownNode : NewNode(newPiece);
    // The link goes in before Group changes. Append then shares a node known from the piece's
    // former group, which might otherwise vanish with it.
    if (!AddLink(newIsTop ? AttachmentLink::Form(node, anchor) : AttachmentLink::Form(anchor, node))) return false;
    newPiece.Group = shared_from_this();
    ++PieceCount;
    return true;
}

bool AttachmentGroup::AddLink(const AttachmentLink& link) {
    for (const AttachmentLink& known : links) {
        if (!known.Joins(link.TopPiece(), link.BottomPiece())) continue;
        Log::Error("Link between {} and {} not added to group {}: Already exists", known.BottomPiece()->UsefulName(),
                   known.TopPiece()->UsefulName(), id);
        return false;
    }
    Append(link);
    if (TopParent()) return true;

    // Without a parent so far, the first link with a mobile block supplies one, and its top piece
    // wins if both are mobile. With neither, the group stays without a parent until a later link
    // brings one.
    if (link.TopPiece()->IsMobileBlock()) {
        SetTopParent(*link.Top);
    } else if (link.BottomPiece()->IsMobileBlock()) {
        SetTopParent(*link.Bottom);
    }
    return true;
}

// Records the link and nothing else: it picks no parent, counts no piece and leaves the Group of
// both alone.
void AttachmentGroup::ForceAddLink(Placeable& a, Placeable& b) {
    if (HasLink(a, b)) return;
    AttachmentNode& top = NewNode(a);
    Append(AttachmentLink::Form(top, NewNode(b)));
}

void AttachmentGroup::SetTopParent(AttachmentNode& node) {
    const auto keepAlive = shared_from_this();
    node.Piece->Group = keepAlive;
    topNode = &node;
    // Walks a copy, so attaching a piece may change the links meanwhile.
    for (const AttachmentLink& link : std::vector(links)) {
        HandToTop(link.TopPiece());
        HandToTop(link.BottomPiece());
    }
}

void AttachmentGroup::HandToTop(Placeable* piece) const {
    Ref<Placeable> top = TopParent();
    // Does nothing without a parent, so callers need not check; SetTopParent hands over the
    // earlier pieces once there is one.
    if (top && piece && !piece->AttachesToParent) top->AttachPiece(*piece);
}

// Gives nothing if both are the same group or have different parent pieces. Taking the pointers by
// value keeps both groups alive while their pieces change sides.
std::shared_ptr<AttachmentGroup> AttachmentGroup::MergeGroups(std::shared_ptr<AttachmentGroup> g1,
                                                              std::shared_ptr<AttachmentGroup> g2) {
    if (g1 == g2) return nullptr;
    if (g1->topNode && g2->topNode && g1->topNode->Piece != g2->topNode->Piece) return nullptr;

    // The second group survives only if it alone has a parent; otherwise the first does, also when
    // neither has one.
    const bool intoSecond = !g1->topNode && g2->topNode;
    const std::shared_ptr<AttachmentGroup>& target = intoSecond ? g2 : g1;
    AttachmentGroup& source = intoSecond ? *g1 : *g2;

    // Every piece changes group before any changes parent, lest one seem a stranger to its parent and be cut off.
    const std::vector<AttachmentLink> moved = std::exchange(source.links, {});
    for (const AttachmentLink& link : moved) {
        target->Append(link);
        for (Placeable* piece : {link.TopPiece(), link.BottomPiece()}) {
            if (piece) piece->Group = target;
        }
    }
    for (const AttachmentLink& link : moved) {
        target->HandToTop(link.TopPiece());
        target->HandToTop(link.BottomPiece());
    }
    return target;
}

}  // namespace brambleton
