/*
 * Turns a pick from the inventory or party box into a held piece on every peer. OnPickBlock makes
 * the piece, announces it and hands it to SetPiece. Outside the party mode the announcement
 * describes the whole piece, and peers without authority build their copy from it in
 * OnBookPiecePicked. In the party mode the peers already have a piece in hand, and
 * OnSetPartyPieceID just gives it the owner's id.
 */
#include "engine/net/net.h"
#include "engine/system/log.h"
#include "game/core/events/piece_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pickable_block.h"
#include "game/cursors/piece_placement_cursor.h"
#include "game/net/messages/piece_messages.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"

namespace brambleton {

// PutDown also sends this event when KeepPiece is set, which refills the hand with another piece
// of the same kind.
void PiecePlacementCursor::OnPickBlock(const PickBlockEvent& event) {
    if (event.PlayerNumber != networkNumber) return;

    if (event.PickablePiece) {
        const Ref<Placeable> piece = MakePiece(*event.PickablePiece, event.ReuseTransformPlaceable);
        // Announcing comes before SetPiece because it may apply the model's transform; SetPiece
        // then squares the angle and moves the piece to the cursor's grid position.
        AnnounceNewPiece(*piece, event.ReuseTransformPlaceable);
        SetPiece(piece, true, true);
    }

    // In these modes the round controller brings the cursors out, all together.
    const GameMode mode = GameSettings::GetInstance().GameMode();
    // Reached even when the event carries no piece, so an empty pick still freezes or enables the
    // cursor.
    if (mode == GameMode::PARTY || mode == GameMode::CHALLENGE) {
        Disable(true, false);
        Freeze();
    } else {
        Enable();
    }
}

/// `model` is a piece in the level that is being copied, if any.
Ref<Placeable> PiecePlacementCursor::MakePiece(const PickableBlock& pickable, const Placeable* model) const {
    const Ref<Placeable> piece = pickable.placeableTemplate.Instantiate({.position = GetObject().Position()});
    // The new id is made from the template's own id and the player's number, before anything is
    // sent that quotes it.
    piece->GenerateIDOnPick(piece->ID, networkNumber);

    // A model overrules the pickable for both colour and damage, so a copy looks like the piece it
    // was taken from and not like its entry in the book.
    if (model ? model->canSetCustomColor : pickable.canHaveCustomColorSet) {
        piece->SetColor(model ? model->CustomColor : pickable.CustomColor);
    }
    const int damage = model ? model->damageLevel : pickable.DamageLevel;
    if (damage > 0) piece->SetInitialDamageLevel(damage, true);
    return piece;
}

void PiecePlacementCursor::AnnounceNewPiece(Placeable& piece, const Placeable* model) const {
    // Every peer sees a pick from the party box and makes the piece itself, so only the id has to travel.
    if (GameSettings::GetInstance().GameMode() == GameMode::PARTY) {
        MsgSetPartyPieceID message;
        message.NetworkPlayerNumber = networkNumber;
        message.PieceID = piece.ID;
        // The other peers run this for their own copies too, but the id that counts is the
        // owner's.
        if (HasAuthority()) Net::SendToHost(message);
        return;
    }

    MsgBookPiecePicked message;
    message.pieceNumber = PlaceableMetadataList::Instance()->GetIndexForPlaceable(piece.Name);
    message.NetworkPlayerNumber = networkNumber;
    message.PieceID = piece.ID;
    message.canSetCustomColor = piece.canSetCustomColor;
    message.customColor = piece.CustomColor;
    message.damageLevel = piece.damageLevel;
    if (model) {
        message.SetTransform = true;
        message.PiecePosition = model->GetObject().Position();
        message.PieceRotation = model->GetObject().Rotation();
        message.PieceScale = model->GetObject().LocalScale();
        message.PieceRotationDirection = model->RotationDirection();
    }
    // The sender applies the same message that its peers will receive, so both sides start from
    // one transform.
    piece.ApplyTransformFromMessage(message);
    Net::SendToHost(message);
}

void PiecePlacementCursor::OnBookPiecePicked(const MsgBookPiecePicked& message) {
    if (message.NetworkPlayerNumber != networkNumber) return;
    // The owner made its piece before sending, and a second one would replace it in the hand.
    if (!HasAuthority()) TakeCopyOfOwnersPiece(message);
    // Also runs when the catalogue lookup has failed, so the cursor does not stay disabled for
    // want of a piece.
    if (!WaitingForInventory) Enable();
}

void PiecePlacementCursor::TakeCopyOfOwnersPiece(const MsgBookPiecePicked& message) {
    const Placeable* original = PlaceableMetadataList::Instance()->GetPlaceableByIndex(message.pieceNumber);
    if (!original) return Log::Warning("MsgBookPiecePicked: The catalogue has no piece {}", message.pieceNumber);
    const Ref<Placeable> piece = Instantiate(*original, {.position = GetObject().Position()});
    piece->ID = message.PieceID;
    // Follows the change of id, so that the children are updated from the owner's number and not
    // from the template's.
    piece->UpdateChildIDs();
    piece->ApplyTransformFromMessage(message);
    if (message.canSetCustomColor) piece->SetColor(message.customColor);
    if (message.damageLevel > 0) piece->SetInitialDamageLevel(message.damageLevel, true);
    SetPiece(piece, true, true);
}

void PiecePlacementCursor::OnSetPartyPieceID(const MsgSetPartyPieceID& message) {
    if (message.NetworkPlayerNumber != networkNumber || HasAuthority()) return;
    // The pick must have been handled here first. If the hand is still empty, the id is logged and
    // dropped, not kept for later.
    if (!heldPiece) {
        return Log::Error(
            "ERROR while handling MsgSetPartyPieceID in PiecePlacementCursor: Piece is null (Piece ID: {} "
            "PlayerNumber: {})",
            message.PieceID, message.NetworkPlayerNumber);
    }
    heldPiece->ID = message.PieceID;
    heldPiece->UpdateChildIDs();
}

}  // namespace brambleton
