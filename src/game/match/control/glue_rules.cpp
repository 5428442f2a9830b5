/*
 * Decides whether glue may join two pieces, from their groups, what moves them and whether they
 * are set pieces. MayGlue rules out the plain cases and then picks the rule for two groups, one
 * group or none.
 */
#include "game/match/control/glue_rules.h"

#include "game/pieces/attachment/attachment_group.h"
#include "game/pieces/placeable.h"

namespace brambleton {
namespace {

bool IsInMovingGroup(const Placeable& piece) {
    Placeable* top = piece.Group->TopParent();
    return top && top->IsMobileBlock();
}

bool IsPartOfMovingSet(const Placeable& piece) {
    return piece.isSetPiece && piece.Group->SetPieceConnected(piece);
}

/// Whether the group of `member` will be merged with that of `other`.
bool GroupAllowsMerge(const Placeable& member, const Placeable& other, const Placeable& glue) {
    const AttachmentGroup& group = *member.Group;
    if (!IsInMovingGroup(member)) return glue.isSetPiece || !group.ContainsSetPieces();
    if (!group.TopParent()->isSetPiece) return true;
    if (member.isSetPiece) return IsPartOfMovingSet(member);
    return !other.isSetPiece && group.FindFirstConnectedSetPiece(member);
}

bool MayMerge(const Placeable& a, const Placeable& b, const Placeable& glue) {
    // Pieces of one group are joined already, and two moving groups would end up with two movers.
    if (a.Group == b.Group || (IsInMovingGroup(a) && IsInMovingGroup(b))) return false;
    return GroupAllowsMerge(a, b, glue) && GroupAllowsMerge(b, a, glue);
}

/// `touched` is one of the two.
bool MayJoinGroup(Placeable& loose, const Placeable& member, const Placeable& touched) {
    // A moving group has its mover, so the loose piece must not be another. A loose set piece is
    // accepted only through a member connected to the moving set.
    if (IsInMovingGroup(member)) return !loose.IsMobileBlock() && (!loose.isSetPiece || IsPartOfMovingSet(member));
    if (!touched.isSetPiece && !loose.IsMobileBlock()) return false;
    return loose.isSetPiece || !member.Group->ContainsSetPieces();
}

bool MayCarry(Placeable& carrier, Placeable& load) {
    return !load.IsMobileBlock() && (carrier.isSetPiece || !load.isSetPiece);
}

bool MayFormGroup(Placeable& a, Placeable& b) {
    // Two mobile pieces always fail, since MayCarry refuses a mobile load. One mobile piece passes
    // unless it would carry off a set piece without being one itself.
    return (!a.IsMobileBlock() || MayCarry(a, b)) && (!b.IsMobileBlock() || MayCarry(b, a));
}

}  // namespace

bool MayGlue(Placeable& touched, Placeable& parent, const Placeable& glue) {
    if (!touched.attachableWithGlue || (touched.isSetPiece && parent.isSetPiece && !glue.isSetPiece)) return false;
    if (touched.Group && parent.Group) return MayMerge(touched, parent, glue);
    if (touched.Group) return MayJoinGroup(parent, touched, touched);
    if (parent.Group) return MayJoinGroup(touched, parent, touched);
    return MayFormGroup(touched, parent);
}

}  // namespace brambleton
