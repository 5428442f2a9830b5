/*
 * Moves the piece a cursor holds along the grid and turns it, and finds what an empty hand is
 * hovering over. SetPiece is the way into carrying: it readies the piece, fixes the grip and snaps
 * it into place. After that OnStep calls Carry while a piece is held and ChooseHover while none
 * is. Both SetPiece and Carry get their target from SnappedPosition, which builds on the grip in
 * heldPositionOffset. Turns travel from the owner through CmdRotatePiece and RpcRotatePiece to the
 * peers, which replay them with Turn.
 */
#include "engine/audio/audio.h"
#include "engine/net/net_call.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "game/core/piece_ids.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/state/game_state.h"
#include "game/core/util/quarter_turn.h"
#include "game/cursors/piece_placement_cursor.h"
#include "game/hud/control_tip_data.h"
#include "game/pieces/collision/check_colliding.h"
#include "game/pieces/placeable.h"

namespace brambleton {
namespace {

constexpr float QuarterTurn = 90;    ///< Degrees.
constexpr float AudibleMove = 0.1f;  ///< Units along a rail; square units for a free piece.

float SnappedAngle(const Object& object) {
    return SnapToQuarterTurn(object.Angle());
}

// Flips reset the scale of the other axes to 1, while the flipped axis keeps its size. FLIPXANDY
// keeps the signs alone: clockwise from (1, 1) it gives (1, -1), (-1, -1), (-1, 1) and then (1, 1)
// again.
void Reorient(Object& object, OrientMode mode, bool clockwise) {
    const Vec3 scale = object.LocalScale();
    const Vec2 sign(scale.x < 0 ? -1 : 1, scale.y < 0 ? -1 : 1);
    switch (mode) {
        case OrientMode::ROTATE: return object.SetAngle(SnappedAngle(object) + (clockwise ? -1 : 1) * QuarterTurn);
        case OrientMode::FLIPX: return object.SetLocalScale({-scale.x, 1, 1});
        case OrientMode::FLIPY: return object.SetLocalScale({1, -scale.y, 1});
        case OrientMode::FLIPXANDY:
            // The two signs go round as a point would, by quarter turns.
            return object.SetLocalScale(clockwise ? Vec3(sign.y, -sign.x, 1) : Vec3(-sign.y, sign.x, 1));
        case OrientMode::NONE: return;
    }
}

/// Looks among the pieces and the cursors that hold them.
class PiecesInPlay final : public PieceIds {
public:
    // An id that belongs to no piece is free. If cursor 2 holds the piece with this id, the answer
    // is false for holder 2 and true for holder 3; a piece nobody holds counts as taken for both.
    bool TakenBesides(int id, int holder) const override {
        const Ref<Placeable> piece = Placeable::FindByID(id);
        if (!piece) return false;
        const auto holds = [&](const Ref<PiecePlacementCursor>& cursor) {
            return cursor->networkNumber == holder && cursor->Piece() == piece;
        };
        return std::ranges::none_of(Scene::FindAll<PiecePlacementCursor>(), holds);
    }

    bool LockedInPlace(int id) const override {
        const Ref<Placeable> piece = Placeable::FindByID(id);
        return piece && piece->LockedInPlace();
    }
};

PiecesInPlay piecesInPlay;
// The comma expression runs Install during static initialisation. piecesInPlay has to stay
// declared above it, since objects in one source file are initialised in order of declaration.
[[maybe_unused]] const bool piecesTellTheirIds = (PieceIds::Install(piecesInPlay), true);

bool IsAudible(const Placeable& piece, Vec3 move) {
    if (piece.ConstrainX) return std::abs(move.y) > AudibleMove;
    if (piece.ConstrainY) return std::abs(move.x) > AudibleMove;
    // The squared length is compared, which saves a root: a free piece is heard once it moves more
    // than about 0.32 units, against 0.1 along a rail.
    return glm::dot(move, move) > AudibleMove;
}

}  // namespace

// Compares by address, not by id, and gives null when no cursor has the piece. Pickups rely on it
// to decide which of two crossing lifts wins.
Ref<PiecePlacementCursor> PiecePlacementCursor::HolderOf(const Placeable& piece) {
    for (const Ref<PiecePlacementCursor>& cursor : Scene::FindAll<PiecePlacementCursor>()) {
        if (cursor->heldPiece.Get() == &piece) return cursor;
    }
    return nullptr;
}

void PiecePlacementCursor::SetPiece(Placeable* piece, bool destroyPrevious, bool pickup) {
    // Setting the piece that is already held must not destroy it, so that case takes the other
    // branch.
    if (destroyPrevious && heldPiece && heldPiece.Get() != piece) {
        heldPiece->DestroySelf(true, false, true);
    } else {
        ShowHeldPiece(true);
    }
    heldPiece = piece;
    pieceSpriteRenderers.clear();
    spritesHiddenByPause.clear();
    SelectionColliderLastState = !piece;
    // The selection collider is on just while the hand is empty. Passing null ends here, with the
    // hover left as it was.
    SelectionCollider->SetEnabled(!piece);
    if (!piece) return;

    PrepareForCarrying(*piece, pickup);
    // The grip comes after PrepareForCarrying, which has squared the angle by then, and before
    // SnappedPosition, which reads it.
    if (HasAuthority()) SetGrip(GripFor(*piece));
    piece->GetObject().SetPosition(SnappedPosition());
    DropHover();
}

void PiecePlacementCursor::PrepareForCarrying(Placeable& piece, bool pickup) {
    if (const Ref<Body> body = piece.Find<Body>()) body->SetKinematic(false);
    for (CheckColliding* probe : piece.FindAllInChildren<CheckColliding>()) probe->CheckBounds = boundingCollider;
    // New pieces come with pickup set. PickupPiece passes false, because it detaches the children
    // itself and calls PickUp afterwards.
    if (pickup) {
        piece.SetPickedUp(true);
        piece.DetachAllChildren(true);
    }

    piece.SwitchColliderTo(ColliderModeEnum::PlacementPhase);
    pieceSpriteRenderers = piece.FindAllInChildren<Sprite>();
    for (Sprite* sprite : pieceSpriteRenderers) sprite->sortingLayer = SortingLayer::Named("UI 1");

    if (pickup) {
        for (Placeable* child : piece.ChildPieces) {
            if (child) child->SetPickedUp(true);
        }
        if (piece.ParentPiece) piece.ParentPiece->DetachPiece(piece, false);
    }
    piece.GetObject().SetAngle(SnappedAngle(piece.GetObject()));
}

/// A new piece is held by its middle, and one from the level wherever it was taken hold of.
Vec3 PiecePlacementCursor::GripFor(const Placeable& piece) const {
    // Zero puts the middle of an unplaced piece at the cursor. For a lifted piece the offset noted
    // when the lift was requested is preferred, since the cursor may have moved on before the
    // host's answer arrived.
    if (!piece.Placed()) return {};
    return &piece == acceptDownHoveredPiece.Get() ? acceptDownPositionOffset : OffsetOf(piece);
}

Vec3 PiecePlacementCursor::OffsetOf(const Placeable& piece) const {
    // Takes away the placement offset that SnappedPosition adds back, so a lifted piece stays put.
    // With the cursor at x 2.3, the piece at 4.5 and an offset of 0.5, the grip is 1.7; the hand
    // is then at 4, and 4 + 0.5 gives 4.5 again.
    return piece.GetObject().Position() - GetObject().Position() - piece.GetTransformedPlacementOffset();
}

void PiecePlacementCursor::SetGrip(Vec3 offset) {
    // Set here at once, so that SetPiece can position the piece without waiting for the command.
    heldPositionOffset = offset;
    CmdSetHeldPositionOffset(offset);
}

void PiecePlacementCursor::CmdSetHeldPositionOffset(Vec3 v) {
    COMMAND(CmdSetHeldPositionOffset, v);
    // A NaN or infinite offset would spread into every position worked out from it, so the last
    // good one is kept.
    if (IsFinite(v)) heldPositionOffset = v;
}

// Needs a held piece. Rounding comes before the placement offset is added, so a piece with an
// offset of 0.5 rests at halves. A constrained piece keeps its original coordinate on the locked
// axis, but gridPosition still records the free result.
Vec3 PiecePlacementCursor::SnappedPosition() {
    const Vec3 hand = GetObject().Position() + heldPositionOffset;
    gridPosition = ToVec3(Vec2(Round(hand.x), Round(hand.y)) + Vec2(heldPiece->GetTransformedPlacementOffset()));
    if (heldPiece->ConstrainX) return {heldPiece->OriginalPosition.x, gridPosition.y, 0};
    if (heldPiece->ConstrainY) return {gridPosition.x, heldPiece->OriginalPosition.y, 0};
    return gridPosition;
}

void PiecePlacementCursor::OnStep() {
    Cursor::OnStep();
    if (disabled || waitingForPhysicsStep) return;

    if (!heldPiece) {
        ChooseHover();
    } else if (!IsHandBusy()) {
        Carry();
    }
}

void PiecePlacementCursor::Carry() {
    Object& carried = heldPiece->GetObject();
    const Vec3 target = SnappedPosition();
    // Staying in the same grid cell gives the same target, so most small hand movements end here
    // without a sound or a write.
    if (target == carried.Position()) return;
    if (IsAudible(*heldPiece, target - carried.Position())) Audio::Post("UI_InGame_Move_Object", GetObject());
    carried.SetPosition(target);
}

/// Where pieces overlap, a part of the level's own machinery comes first.
void PiecePlacementCursor::ChooseHover() {
    DropHover();
    Vec2 offset = selectionOffset;
    // A mirrored view swaps left and right, so the sideways offset is mirrored to match what the
    // player sees.
    if (Modifiers::GetInstance().CameraFlippedOnX()) offset.x = -offset.x;

    // Static, so the cursors share one buffer; its contents mean nothing after the call.
    static std::vector<Ref<Collider>> hits;
    Physics::OverlapBox({GetObject().Position2D() + offset, selectionBoxSize}, {selectionLayerMask, Triggers::Hit},
                        hits);

    Ref<Placeable> chosen;
    for (const Ref<Collider>& hit : hits) {
        const Ref<Placeable> candidate = potentialHoeverPiece(*hit);
        // The first candidate stands unless a later one is a sub-element and it is not. From plain
        // A, sub-element B and sub-element C, B is chosen.
        if (candidate && (!chosen || (candidate->IsSubElement && !chosen->IsSubElement))) chosen = candidate;
    }
    checkHoveredPieceAdd(chosen);
}

void PiecePlacementCursor::DropHover() {
    const Ref<Placeable> piece = std::exchange(hoveredPiece, nullptr);
    if (!piece) return;
    std::erase(piece->HoveredCursors(), Ref<Cursor>(this));
    piece->Tint();
}

void PiecePlacementCursor::OnRotateLeft() {
    if (!waitingForPhysicsStep && !IsHandBusy()) PerformLeftRotation(sprint);
}

void PiecePlacementCursor::OnRotateRight() {
    if (!waitingForPhysicsStep && !IsHandBusy()) PerformRightRotation(sprint);
}

void PiecePlacementCursor::Turn(bool clockwise, bool sprintPressed) {
    if (!heldPiece) return;

    // Sprint falls back to the usual way of turning when the piece has no alternate.
    const bool alternate = sprintPressed && heldPiece->OrientationAlt != OrientMode::NONE;
    const OrientMode mode = alternate ? heldPiece->OrientationAlt : heldPiece->Orientation;
    if (mode != OrientMode::NONE) {
        Reorient(heldPiece->GetObject(), mode, clockwise);
        Audio::Post("UI_Inventory_Flip_Item", GetObject());
        if (HasAuthority()) {
            GameState::GetInstance().controlTips->ReceiveInput(networkNumber, ControlTipData::KnowledgeType::ROTATE);
        }
    }
    // Runs even if the mode is NONE, as does the command below, so peers flip the piece as well.
    heldPiece->Flip(sprintPressed);
    if (HasAuthority()) CmdRotatePiece(clockwise, sprintPressed);
}

void PiecePlacementCursor::CmdRotatePiece(bool clockwise, bool sprintPressed) {
    COMMAND(CmdRotatePiece, clockwise, sprintPressed);
    RpcRotatePiece(clockwise, sprintPressed);
}

void PiecePlacementCursor::RpcRotatePiece(bool clockwise, bool sprintPressed) {
    REMOTE_CALL(RpcRotatePiece, clockwise, sprintPressed);
    // The owner has already turned its copy. Without this check one press would turn it twice, by
    // 180 degrees instead of 90.
    if (!HasAuthority()) Turn(clockwise, sprintPressed);
}

}  // namespace brambleton
