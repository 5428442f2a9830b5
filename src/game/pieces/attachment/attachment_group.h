#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/system/containers.h"
#include "game/core/types/physics_modifier.h"
#include "game/pieces/attachment/attachment_node.h"

namespace brambleton {

/// Pieces that are glued together, as a graph. If one of them moves it is the top piece, and carries all the others as
/// its children, riders aside. The pieces own their group; each peer keeps its own.
class AttachmentGroup : public std::enable_shared_from_this<AttachmentGroup> {
public:
    using Nodes = OrderedSet<Ref<AttachmentNode>>;

    /// An empty group, or one that links two pieces and becomes their `Group`.
    static std::shared_ptr<AttachmentGroup> Create();
    static std::shared_ptr<AttachmentGroup> Create(Placeable& top, Placeable& bottom);

    /// Empty for a group that does not move.
    Ref<Placeable> TopParent() const { return topNode ? topNode->Piece : nullptr; }

    // Growing

    /// Brings `newPiece` in by a link to `inGroup`. False, with a log line, if the two are linked already.
    bool AddLink(Placeable& inGroup, Placeable& newPiece, bool newIsTop);

    /// The same, without handing `newPiece` to the top piece.
    bool AddLinkNoAttach(Placeable& inGroup, Placeable& newPiece, bool newIsTop);

    /// Notes that two pieces hold together, and changes nothing else.
    void ForceAddLink(Placeable& a, Placeable& b);
    void SetTopParent(AttachmentNode& node);

    /// Answers with the one that now has all the links; null for one and the same group, or if each has a top piece
    /// of its own.
    static std::shared_ptr<AttachmentGroup> MergeGroups(std::shared_ptr<AttachmentGroup> g1,
                                                        std::shared_ptr<AttachmentGroup> g2);

    // Searching

    bool HasLink(const Placeable& a, const Placeable& b) const;

    /// The piece's node, if links lead to it from the top or, without a top, from the first link.
    AttachmentNode* IsConnected(const Placeable& piece) const;
    static AttachmentNode* isConnectedTo(AttachmentNode& root, const Placeable& piece);

    /// These two log an error for a piece of another group.
    AttachmentNode* FindNodeForPlaceable(const Placeable& piece) const;
    Nodes FindNodesForPlaceable(const Placeable& piece) const;
    Nodes AllNodes() const;

    bool ContainsSetPieces() const;
    bool ContainsNonSetPieces() const;
    bool ContainsMixedPieces() const;

    /// Whether nothing but set pieces lies between this set piece and a moving set piece at the top.
    bool SetPieceConnected(const Placeable& piece) const;

    /// The nearest set piece to a player's piece for which `SetPieceConnected` holds.
    Ref<Placeable> FindFirstConnectedSetPiece(const Placeable& piece) const;

    // Shrinking

    /// Takes the piece out, with what only it held. Whatever falls apart becomes further groups or free pieces.
    void RemovePlaceable(Placeable& piece);
    void DestroyGroup();

    int id = sequenceNumber++;  ///< -1 once it is destroyed.
    int PieceCount = 0;         ///< Those counted in; merges and removals leave it as it is.
    std::vector<AttachmentLink> links;

private:
    using PieceTest = std::function<bool(const Placeable&)>;

    AttachmentGroup() = default;

    AttachmentNode& NewNode(Placeable& piece);
    void Append(const AttachmentLink& link);
    bool AddLink(const AttachmentLink& link);
    bool Admit(AttachmentNode& anchor, AttachmentNode* knownNode, Placeable& newPiece, bool newIsTop);
    void HandToTop(Placeable* piece) const;

    AttachmentNode* Root() const;
    static std::vector<AttachmentNode*> Reach(AttachmentNode& root, const PieceTest& mayEnter = {});
    bool AnyPiece(const PieceTest& test) const;
    bool HasMovingSetPieceOnTop() const;

    void SimplifyNodes();
    Nodes FindNodesToCut(Placeable& removed);
    static void CutLoose(AttachmentNode& node, const Placeable& removed, OrderedSet<AttachmentLink>& cutLinks);
    void CleanBrokenLinks(const Nodes& nodes);
    std::vector<Nodes> FindIslands(const Nodes& nodes) const;
    void SplitOff(const Nodes& island);
    std::vector<AttachmentLink> TakeLinksOf(const OrderedSet<Ref<Placeable>>& pieces);

    static inline int sequenceNumber = 0;

    Ref<AttachmentNode> topNode;
    OrderedSet<std::shared_ptr<AttachmentNode>> ownedNodes;
};

}  // namespace brambleton
