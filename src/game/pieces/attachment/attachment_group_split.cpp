/*
 * Takes a piece out of a group and gives whatever comes apart a group of its own or its freedom.
 * `RemovePlaceable` drives it: nodes are merged to one per piece, the nodes to cut are chosen,
 * their links are dropped, and pieces that the root no longer reaches are sorted into islands. The
 * order matters, since the search trusts the nodes' own `Links` to match the group's list.
 */
#include "game/pieces/attachment/attachment_group.h"
#include "game/pieces/multipiece_part.h"

namespace brambleton {
namespace {

/// Whether `rider` is a piece, other than the removed one, that rides on `mount`.
bool StaysSeated(const Placeable* rider, const Placeable* mount, const Placeable& removed) {
    return rider && rider != &removed && rider->AttachesToParent && rider->ParentPiece.Get() == mount;
}

bool IsPart(const Placeable& piece) {
    return dynamic_cast<const MultipiecePart*>(&piece) != nullptr;
}

}  // namespace

void AttachmentGroup::RemovePlaceable(Placeable& piece) {
    // The pieces own the group, so clearing their `Group` could destroy it in the middle of this
    // call.
    const auto keepAlive = shared_from_this();
    SimplifyNodes();

    OrderedSet<AttachmentLink> cutLinks;
    // The whole set is chosen before the first cut, because the node lookup refuses a piece whose
    // `Group` is already cleared.
    for (const Ref<AttachmentNode>& node : FindNodesToCut(piece)) CutLoose(*node, piece, cutLinks);

    // Taken before the links go, as a piece that loses its last link would no longer turn up in
    // `AllNodes`.
    const Nodes formerNodes = AllNodes();
    std::erase_if(links, [&](const AttachmentLink& link) { return cutLinks.contains(link); });
    // Puts links that `CutLoose` spared back into the cut node's list, which it had emptied.
    SimplifyNodes();
    CleanBrokenLinks(formerNodes);
    if (links.empty()) DestroyGroup();
}

/// Leaves each piece a single node, which lists exactly the group's links to it.
void AttachmentGroup::SimplifyNodes() {
    OrderedMap<Ref<Placeable>, Ref<AttachmentNode>> canonical;
    for (const Ref<AttachmentNode>& node : AllNodes()) {
        if (!node->Piece || canonical.contains(node->Piece)) continue;
        canonical[node->Piece] = node;
        // `Form` enters the links afresh below, so old entries would be doubled. If A has one node
        // for A-B and another for A-C, the first one found ends up with both links.
        node->Links.clear();
    }
    for (AttachmentLink& link : links) {
        if (!link.TopPiece() || !link.BottomPiece()) continue;
        link = AttachmentLink::Form(*canonical[link.Top->Piece], *canonical[link.Bottom->Piece]);
    }
}

/// The removed piece's own nodes, and those of the pieces that nothing else holds. The top piece always stays.
AttachmentGroup::Nodes AttachmentGroup::FindNodesToCut(Placeable& removed) {
    Nodes cut = FindNodesForPlaceable(removed);
    for (const Ref<AttachmentNode>& node : AllNodes()) {
        const Ref<Placeable> held = node->Piece;
        // The erase is part of the test: it drops the removed piece from the holders, and the node
        // is considered only if it was one and none remain. Holders {removed} lead to a cut;
        // {removed, X} become {X} and the piece stays.
        if (!held || !held->AttachedBy.erase(&removed) || !held->AttachedBy.empty()) continue;

        const Ref<Placeable> mount = removed.AttachesToParent ? removed.ParentPiece : nullptr;
        if (held != TopParent()) {
            cut.insert(node);
        } else if (mount && mount != held->ParentPiece) {
            // The top piece stays, so the mount of the removed rider is let go in its place.
            if (AttachmentNode* mountNode = FindNodeForPlaceable(*mount)) cut.insert(mountNode);
        }
    }
    return cut;
}

void AttachmentGroup::CutLoose(AttachmentNode& node, const Placeable& removed, OrderedSet<AttachmentLink>& cutLinks) {
    node.Piece->Group = nullptr;
    for (const AttachmentLink& link : std::exchange(node.Links, {})) {
        // A rider goes along with its mount, so their link survives unless the rider is the piece
        // being removed.
        if (StaysSeated(link.TopPiece(), link.BottomPiece(), removed) ||
            StaysSeated(link.BottomPiece(), link.TopPiece(), removed)) {
            continue;
        }
        cutLinks.insert(link);
        AttachmentNode& other = *link.OtherEnd(node);
        other.Forget(link);
        if (other.Links.empty() && other.Piece) other.Piece->Group = nullptr;
    }
}

void AttachmentGroup::CleanBrokenLinks(const Nodes& nodes) {
    for (const Nodes& island : FindIslands(nodes)) {
        if (island.size() > 1) {
            SplitOff(island);
        } else if (Placeable& piece = *island[0]->Piece; piece.ParentPiece) {
            piece.ParentPiece->DetachPiece(piece, false);
            piece.Group = nullptr;
        }
    }
}

/// Sorts the nodes that have lost the rest of the group into those that still hold together.
std::vector<AttachmentGroup::Nodes> AttachmentGroup::FindIslands(const Nodes& nodes) const {
    std::vector<Ref<AttachmentNode>> roots;
    OrderedMap<Ref<Placeable>, std::vector<Ref<AttachmentNode>>> riders;
    for (const Ref<AttachmentNode>& node : nodes) {
        const Placeable* piece = node->Piece;
        // Pieces still reached from the root keep this group. Without a top piece that root is the
        // first link's top end, so one part stays in the old group.
        if (!piece || piece->MarkedForDestruction() || piece->PickedUp() || IsConnected(*piece)) continue;
        (piece->AttachesToParent && piece->ParentPiece ? riders[piece->ParentPiece] : roots).push_back(node);
    }

    std::vector<Nodes> islands;
    for (const Ref<AttachmentNode>& root : roots) {
        // Links lead both ways, so asking the island's first node is enough. If B and C are cut
        // off but still linked, B opens an island and C joins it.
        auto found = std::ranges::find_if(
            islands, [&](const Nodes& island) { return isConnectedTo(*island[0], *root->Piece) != nullptr; });
        Nodes& island = found == islands.end() ? islands.emplace_back() : *found;
        island.insert(root);
        for (const Ref<AttachmentNode>& rider : riders[root->Piece]) island.insert(rider);
    }
    return islands;
}

void AttachmentGroup::SplitOff(const Nodes& island) {
    OrderedSet<Ref<Placeable>> pieces;
    for (const Ref<AttachmentNode>& node : island) pieces.insert(node->Piece);
    const bool mobile = std::ranges::any_of(pieces, [](Placeable* piece) { return piece->IsMobileBlock(); });
    for (const Ref<Placeable>& piece : pieces) {
        if (piece->ParentPiece && !pieces.contains(piece->ParentPiece)) piece->ParentPiece->DetachPiece(*piece, false);
    }

    const std::shared_ptr<AttachmentGroup> split = Create();
    OrderedMap<Ref<Placeable>, Ref<AttachmentNode>> fresh;
    for (const AttachmentLink& link : TakeLinksOf(pieces)) {
        for (Placeable* piece : {link.TopPiece(), link.BottomPiece()}) {
            if (piece && !fresh.contains(piece)) fresh[piece] = &split->NewNode(*piece);
        }
        // The surviving end of a link to a vanished piece has its node and is counted, but the
        // link itself is dropped.
        if (!link.TopPiece() || !link.BottomPiece()) continue;
        split->Append(AttachmentLink::Form(*fresh[link.Top->Piece], *fresh[link.Bottom->Piece]));
        link.TopPiece()->Group = link.BottomPiece()->Group = split;
    }
    split->PieceCount = Count(fresh);

    // A split group has no top piece, so it moves as a chain: the bottom end of each link carries the top end.
    if (!mobile) return;
    for (const AttachmentLink& link : std::vector(split->links)) {
        if (link.TopPiece()->AttachesToParent || link.BottomPiece()->AttachesToParent) continue;
        link.BottomPiece()->AttachPiece(*link.TopPiece());
    }
}

std::vector<AttachmentLink> AttachmentGroup::TakeLinksOf(const OrderedSet<Ref<Placeable>>& pieces) {
    std::vector<AttachmentLink> taken;
    for (const AttachmentLink& link : links) {
        if (!pieces.contains(link.Top->Piece) && !pieces.contains(link.Bottom->Piece)) continue;
        link.Top->Forget(link);
        link.Bottom->Forget(link);
        taken.push_back(link);
    }
    std::erase_if(links, [&](const AttachmentLink& link) { return Contains(taken, link); });
    return taken;
}

void AttachmentGroup::DestroyGroup() {
    const auto keepAlive = shared_from_this();
    // Without links the loop below meets no piece, so the top piece is released here.
    if (Ref<Placeable> top = TopParent(); top && top->Group == keepAlive) top->Group = nullptr;

    auto release = [](Placeable* piece, Placeable* neighbour) {
        if (!piece) return;
        piece->Group = nullptr;
        // A part keeps its parent, both among the pieces and in the scene.
        if (IsPart(*piece)) return;
        if (neighbour) std::erase(neighbour->ChildPieces, Ref<Placeable>(piece));
        piece->ParentPiece = nullptr;
        piece->GetObject().SetParent(nullptr);
    };
    for (const AttachmentLink& link : std::exchange(links, {})) {
        release(link.TopPiece(), link.BottomPiece());
        release(link.BottomPiece(), link.TopPiece());
    }
    id = -1;
}

}  // namespace brambleton
