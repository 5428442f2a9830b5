#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/physics/body.h"
#include "engine/render/sprite.h"
#include "engine/system/log.h"
#include "engine/system/scope_exit.h"
#include "game/core/events/piece_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/stages/round_control.h"
#include "game/core/state/game_state.h"
#include "game/cursors/piece_placement_cursor.h"
#include "game/net/messages/piece_messages.h"
#include "game/pieces/placeable.h"
#include "game/stage/effects/smoke_pool.h"

namespace brambleton {
namespace {

constexpr int SettlingSteps = 3;
constexpr float RefusedReturnPause = 0.5f;  ///< Seconds.
constexpr float PuffScale = 0.55f;

/// Gives the probes of a piece that has just been moved the time to feel what is there.
Routine LetProbesSettle() {
    for (int step = 0; step < SettlingSteps; ++step) co_await NextStep();
}

void MakeStandStill(Placeable& piece) {
    if (const Ref<Body> body = piece.Find<Body>()) body->SetKinematic(true);
    piece.GetObject().SetLayer(Layers::Index("Placed"));
}

void PuffAtCorners(const Placeable& piece) {
    Bounds art{piece.GetObject().Position(), {}};
    for (const Sprite* sprite : piece.ArtSprites) {
        if (sprite && sprite->IsEnabled()) art.Encapsulate(sprite->WorldBounds());
    }
    for (const float x : {art.Min().x, art.Max().x}) {
        for (const float y : {art.Min().y, art.Max().y}) {
            SmokePool::Instance().SpawnSmoke(SmokeType::POOF, {x, y, 0}, PuffScale);
        }
    }
}

Routine PutBack(Ref<Placeable> piece) {
    piece->ResetTransform(piece->placedByPlayerNumber);
    co_await LetProbesSettle();
    piece->Place(piece->placedByPlayerNumber, true, true);
    MakeStandStill(*piece);
    piece->EnablePlaced();
    piece->Tint();
}

bool IsPartyBoxInTheWay() {
    if (GameSettings::GetInstance().GameMode() != GameMode::PARTY) return false;
    const Ref<IRoundControl> round = IRoundControl::Current();
    return round && round->PartyBoxStillActive();
}

}  // namespace

void PiecePlacementCursor::OnAccept() {
    OnAcceptDown();

    // A quick tap is over before its press is acted on.
    if (!accept.held) OnAcceptUp();
}

void PiecePlacementCursor::OnAcceptDown() {
    if (WaitingForPlaceMessageResponse || IsPartyBoxInTheWay()) return;

    acceptDownHoveredPiece = CanLiftHoveredPiece() ? hoveredPiece : nullptr;
    if (!heldPiece || tryingToCancel) return;
    if (heldPiece->CanPlace()) {
        RequestPlacement(false);
    } else {
        Audio::Post("UI_Inventory_CannotPlace", GetObject());
    }
}

void PiecePlacementCursor::OnAcceptUp() {
    if (WaitingForPlaceMessageResponse || !CanLiftHoveredPiece() || hoveredPiece != acceptDownHoveredPiece) return;

    acceptDownPositionOffset = OffsetOf(*hoveredPiece);
    MsgPiecePickedUp message;
    message.PlayerNumber = networkNumber;
    message.PieceID = hoveredPiece->ID;
    WaitingForPlaceMessageResponse = true;
    Net::SendToHost(message);
}

bool PiecePlacementCursor::CanLiftHoveredPiece() const {
    return !heldPiece && hoveredPiece && !hoveredPiece->LockedInPlace();
}

void PiecePlacementCursor::RequestPlacement(bool returning) {
    const Object& carried = heldPiece->GetObject();
    MsgPiecePlaced message;
    message.PlayerNumber = networkNumber;
    message.PiecePosition = carried.Position();
    message.PieceScale = carried.LocalScale();
    message.PieceRotation = carried.Rotation();
    message.PieceID = heldPiece->ID;
    message.PieceWasMoved = returning || heldPiece->Placed();
    message.ResetPosition = returning;
    WaitingForPlaceMessageResponse = true;
    Net::SendToHost(message);
}

void PiecePlacementCursor::OnPiecePlaced(const MsgPiecePlaced& message) {
    if (message.PlayerNumber != networkNumber) return;
    WaitingForPlaceMessageResponse = false;

    // No piece carries an id below 1, so a skip is never taken for a piece, nor lets go of one in hand.
    const Ref<Placeable> piece = message.Skips() ? nullptr : Placeable::FindByID(message.PieceID);
    if (!piece && message.PieceID != 0) {
        Log::Warning("MsgPiecePlaced: Failed to find piece with ID {}", message.PieceID);
    }

    if (message.Skips()) {
        GameEventManager::SendEvent(PlacementSkippedEvent{networkNumber});
    } else if (piece) {
        StartRoutine(WaitForPlacement(message, piece, piece->Placed()));
    }
    if (piece && piece == heldPiece) EmptyHand();
}

Routine PiecePlacementCursor::WaitForLock(const char* waiter) {
    if (placementPhysicsLock) Log::Info("PiecePlacementCursor.{}: Waiting for previous operation to complete", waiter);
    while (placementPhysicsLock) co_await NextFrame();
}

Routine PiecePlacementCursor::WaitForPlacement(MsgPiecePlaced placeMsg, Ref<Placeable> piece, bool pieceWasPickedUp) {
    co_await WaitForLock("WaitForPlacement");
    if (!piece) co_return;
    placementPhysicsLock = true;
    const ScopeExit unlock([self = Ref(this)] {
        if (self) self->placementPhysicsLock = false;
    });

    Log::Info("Waiting to place {}", piece->UsefulName());
    if (piece->ID != placeMsg.PieceID) {
        Log::Warning("Warning: piece.ID = {} but placeMsg.PieceID = {}", piece->ID, placeMsg.PieceID);
    }
    GameState::GetInstance().IncrementPieceCount(piece->Name);
    piece->GetObject().SetPosition(placeMsg.PiecePosition);
    piece->GetObject().SetLocalScale(placeMsg.PieceScale);
    piece->GetObject().SetRotation(placeMsg.PieceRotation);
    if (!placeMsg.PieceWasMoved) {
        piece->ID = placeMsg.PieceID;
        piece->UpdateChildIDs();
    }

    co_await LetProbesSettle();
    if (!piece || piece->MarkedForDestruction()) co_return;
    PutDown(*piece, pieceWasPickedUp);

    // After a stall in the network, the next lift of this piece can arrive while it settles.
    if (const Ref<PiecePlacementCursor> lifter = HolderOf(*piece)) lifter->PickupPiece(*piece);
}

void PiecePlacementCursor::PutDown(Placeable& piece, bool pieceWasPickedUp) {
    piece.Place(networkNumber, true, !HasAuthority());
    // The host gives the piece its surrogate as it puts its own copy down, without waiting for the owner to ask: on a
    // slow link that request would come after the run has begun, and the piece would do nothing until then.
    if (Net::IsHost() && piece.IsNetworked && !piece.NetSurrogate) CmdSpawnNetSurrogate(piece.ID);
    if (!piece.SFXEventName.empty()) Audio::Post("UI_Inventory_Drop_" + piece.SFXEventName, GetObject());
    PuffAtCorners(piece);
    MakeStandStill(piece);

    if (HasAuthority() && KeepPiece && !pieceWasPickedUp) {
        GameEventManager::SendEvent(PickBlockEvent{networkNumber, piece.GetPickableBlock(), &piece});
    }
    piece.Tint();
}

void PiecePlacementCursor::CmdSpawnNetSurrogate(int spawnForBlockID) {
    HOST_COMMAND(CmdSpawnNetSurrogate, spawnForBlockID);
    const Ref<IRoundControl> control = IRoundControl::Current();
    if (!control) return Log::Error("Could not spawn net surrogate - no game controller");
    control->SpawnNetSurrogate(spawnForBlockID);
}

void PiecePlacementCursor::OnPiecePickedUp(const MsgPiecePickedUp& message) {
    if (message.PlayerNumber != networkNumber) return;
    WaitingForPlaceMessageResponse = false;
    if (message.PieceID == 0) return;

    const Ref<Placeable> piece = Placeable::FindByID(message.PieceID);
    if (!piece) return Log::Warning("MsgPiecePickedUp: Failed to find piece with ID {}", message.PieceID);

    // Of two lifts that cross, the one that the host relays first wins. Who holds the piece follows from that order
    // alone, so all peers agree on it; the piece's own flags change at different times on each.
    if (!HolderOf(*piece)) PickupPiece(*piece);
}

void PiecePlacementCursor::PickupPiece(Placeable& piece) {
    Log::Info("Picking up piece {}", piece.UsefulName());
    piece.DetachChildrenForPickup(true);
    SetPiece(&piece, false, false);
    piece.EnablePlacement(true);
    piece.PickUp();
    if (!piece.SFXEventName.empty()) Audio::Post("UI_Inventory_Select_" + piece.SFXEventName, GetObject());

    if (const Ref<IRoundControl> control = IRoundControl::Current()) {
        control->CheckAttachmentRequiredColliders();
        control->DestroyMarkedPiecesNow();
    }
}

/// The held piece is back where it was lifted from, and is placed there if there is still room.
Routine PiecePlacementCursor::waitForPieceReset() {
    tryingToCancel = true;
    const ScopeExit finish([self = Ref(this)] {
        if (self) self->tryingToCancel = false;
    });
    co_await WaitForLock("waitForPieceReset");
    placementPhysicsLock = true;
    co_await LetProbesSettle();
    placementPhysicsLock = false;
    if (!heldPiece) co_return;

    if (heldPiece->CanPlace() || heldPiece->IgnoreBounds) {
        RequestPlacement(true);
    } else {
        Audio::Post("UI_Inventory_CannotPlace", GetObject());
        co_await Seconds(RefusedReturnPause);
    }
}

bool PiecePlacementCursor::ReturnLiftedPiece() {
    if (!heldPiece || !heldPiece->Placed() || heldPiece->IsBeingDestroyed() || heldPiece->MarkedForDestruction()) {
        return false;
    }
    // The level's own pieces, its start and goal among them, must outlive whoever happened to be moving them.
    const Ref<Placeable> piece = std::exchange(heldPiece, nullptr);
    piece->StartRoutine(PutBack(piece));
    return true;
}

void PiecePlacementCursor::LetGoForLeaver() {
    if (ReturnLiftedPiece()) return;
    const Ref<Placeable> piece = std::exchange(heldPiece, nullptr);
    if (piece && !piece->IsBeingDestroyed() && !piece->MarkedForDestruction()) piece->GetObject().Destroy();
}

/// A cursor that is going can send nothing more, so each peer cancels the held piece by itself. In the party mode too,
/// where its player could not have put it back: a piece left in the air with nobody to hold it would hang there.
void PiecePlacementCursor::AbandonPiece() {
    if (ReturnLiftedPiece()) return;
    const Ref<Placeable> piece = std::exchange(heldPiece, nullptr);
    if (piece && !piece->IsBeingDestroyed() && !piece->MarkedForDestruction()) piece->DestroySelf(true, false, false);
}

}  // namespace brambleton
