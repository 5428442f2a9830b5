/*
 * Decides which placed piece a cursor hovers and keeps that piece's list of cursors in step.
 * potentialHoeverPiece turns a collider into a candidate, and checkHoveredPieceAdd takes a
 * candidate on. The cursor's hoveredPiece and the piece's HoveredCursors change together, and Tint
 * follows each change of the list.
 */
#include "engine/physics/collider.h"
#include "game/cursors/cursor.h"
#include "game/pieces/collision/collision_tag.h"
#include "game/pieces/multipiece_block.h"
#include "game/pieces/multipiece_part.h"

namespace brambleton {
namespace {

bool CanBeHovered(const Placeable* piece) {
    return piece && !piece->PickedUp() && !piece->Permanent && !piece->Protected;
}

/// A part that cannot be had alone stands for the piece that it lies in.
Ref<Placeable> WholeOf(Placeable& piece) {
    const auto* part = dynamic_cast<MultipiecePart*>(&piece);
    const Ref<Object> parent = piece.GetObject().Parent();
    if (!part || !parent || !part->MainBlock || part->MainBlock->Separable) return &piece;
    // Starting from the parent keeps the part itself out of the search.
    return parent->FindInParents<Placeable>();
}

}  // namespace

bool Cursor::HasNoPhysicModifier(const CollisionTag* tag) {
    return tag && tag->ContainsAnyTag(Tag::NoPhysicModifier | Tag::StartProtection);
}

Ref<Placeable> Cursor::potentialHoeverPiece(const Collider& collider) const {
    if (disabled || frozen || HasNoPhysicModifier(collider.Find<CollisionTag>())) return nullptr;
    const Ref<Placeable> piece = collider.FindInParents<Placeable>();
    return CanBeHovered(piece) ? piece : nullptr;
}

void Cursor::checkHoveredPieceAdd(Placeable* piece) {
    if (!CanBeHovered(piece)) return;

    const Ref<Cursor> self = this;
    if (hoveredPiece && hoveredPiece.Get() != piece) {
        if (piece->ParentPiece != hoveredPiece) return;
        std::erase(hoveredPiece->HoveredCursors(), self);
        hoveredPiece->Tint();
    }

    hoveredPiece = WholeOf(*piece);
    if (!hoveredPiece) return;
    // The same piece may be offered again while it is hovered; this test keeps the cursor from
    // being listed twice.
    if (!Contains(hoveredPiece->HoveredCursors(), self)) hoveredPiece->HoveredCursors().push_back(self);
    hoveredPiece->Tint();
}

}  // namespace brambleton
