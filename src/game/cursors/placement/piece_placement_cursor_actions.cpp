/*
 * Covers what a player does with pieces besides placing them: copying the hovered one, discarding
 * or returning the held one, opening the book, and holding Back to start running. Copying raises a
 * PickBlockEvent, while discarding and switching go out as a command that calls the matching Rpc.
 * The button handlers do nothing while a request to place or lift awaits its echo.
 */
#include "engine/audio/audio.h"
#include "engine/net/net_call.h"
#include "game/character/life/hold_b_to_give_up.h"
#include "game/core/events/match_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pickable_block.h"
#include "game/cursors/piece_placement_cursor.h"
#include "game/input/hints/cursor_control_hints.h"
#include "game/net/lobby_manager.h"
#include "game/pieces/multipiece_block.h"
#include "game/pieces/multipiece_part.h"

namespace brambleton {
namespace {

// Back held for 0.6 seconds takes 1.2 seconds to drain away.
constexpr float SwitchDrainRate = 0.5f;  ///< Of the rate at which it fills.

GameMode Mode() {
    return GameSettings::GetInstance().GameMode();
}

}  // namespace

bool PiecePlacementCursor::CanCopyHoveredPiece() const {
    if (Mode() == GameMode::PARTY) return false;
    return !heldPiece && hoveredPiece && hoveredPiece->duplicable && hoveredPiece->InteractableInCurrentMode();
}

void PiecePlacementCursor::OnSprintDown() {
    if (WaitingForPlaceMessageResponse) return;
    // A press over nothing that can be copied stores null, which also forgets any earlier press.
    sprintDownHoveredPiece = CanCopyHoveredPiece() ? hoveredPiece : nullptr;
}

void PiecePlacementCursor::OnSprintUp() {
    if (WaitingForPlaceMessageResponse) return;
    const Ref<Placeable> model = std::exchange(sprintDownHoveredPiece, nullptr);
    // CanCopyHoveredPiece demands a hovered piece, so a null model never gets past the comparison
    // and can be used below.
    if (!CanCopyHoveredPiece() || hoveredPiece != model) return;

    if (const Ref<PickableBlock> pickable = model->GetPickableBlock()) {
        GameEventManager::SendEvent(PickBlockEvent{networkNumber, pickable, model});
        // The grip comes from the model, so that the copy is held by the same spot.
        SetGrip(OffsetOf(*model));
    } else if (const Ref<MultipiecePart> part = model.As<MultipiecePart>(); part && part->MainBlock) {
        // Here the item is the main block's, while the part itself still goes along as the model.
        GameEventManager::SendEvent(PickBlockEvent{networkNumber, part->MainBlock->GetPickableBlock(), model});
    }
}

void PiecePlacementCursor::OnBack() {
    if (WaitingForPlaceMessageResponse || tryingToCancel || !heldPiece || Mode() == GameMode::PARTY) return;
    // A new piece is thrown away; one lifted from the level goes back instead, and the routine
    // started below follows that through.
    if (!heldPiece->Placed()) return ClearCurrentPiece();

    heldPiece->ResetTransform(networkNumber);
    StartRoutine(waitForPieceReset());
}

void PiecePlacementCursor::OnInventory() {
    if (WaitingForPlaceMessageResponse || Mode() == GameMode::PARTY || Mode() == GameMode::CHALLENGE) return;

    // Read before clearing, which can empty the hand. A lifted piece is only put away, while a new
    // piece or an empty hand leads on to the book. An indestructible piece stays in hand either
    // way.
    const bool stashing = heldPiece && heldPiece->Placed();
    if (heldPiece && !heldPiece->inDestructible) ClearCurrentPiece();
    if (!stashing) OpenBook();
}

void PiecePlacementCursor::OpenBook() {
    Freeze();
    waitingForPhysicsStep = false;
    WaitingForInventory = true;
    CmdSetWaitingForInventory(true);
    Disable(true, LobbyManager::instance()->IsInOnlineGame());
    GameEventManager::SendEvent(PlayerInventoryEvent{true, networkNumber, false});
}

void PiecePlacementCursor::ClearCurrentPiece() {
    if (!HasAuthority()) return;
    // The hand is not emptied here but in RpcClearPiece.
    CmdClearPiece();
    Audio::Post("UI_Lobby_Cursor_Disappear_Poof", GetObject());
}

void PiecePlacementCursor::CmdClearPiece() {
    COMMAND(CmdClearPiece);
    RpcClearPiece();
}

void PiecePlacementCursor::RpcClearPiece() {
    REMOTE_CALL(RpcClearPiece);
    // Holds on to the piece while the hand lets go of it. With an empty hand there is nothing to
    // do.
    const Ref<Placeable> piece = heldPiece;
    if (!piece) return;

    // Only a piece that was part of the level is announced, and before it is destroyed, so that
    // listeners still get it whole.
    if (piece->Placed()) GameEventManager::SendEvent(DestroyPieceEvent{piece, networkNumber});
    piece->Disable();
    piece->DestroySelf(true, false, false);
    EmptyHand();
}

void PiecePlacementCursor::StepFreePlaySwitch() {
    if (!holdBIndicatorInstance) return;
    if (heldPiece || IsInert() || !IsLocal()) return HideSwitchPrompt();

    // Only a fresh press starts it, and not the one that has just cancelled a piece or closed the book.
    if (!back.held) {
        switchTimer = std::max(0.0f, switchTimer - SwitchDrainRate * Time::UnscaledDelta());
    } else if (backJustPressed || switchTimer > 0) {
        // backJustPressed lasts only until Back is reported as held, and from then on the gathered
        // time keeps the count going. A press during the draining carries on from what is left.
        switchTimer += Time::UnscaledDelta();
    }

    if (switchTimer >= SwitchTime) {
        // Resets the timer first: outside free play switchToPlay does nothing, and a full timer
        // would call it again in the next frame.
        HideSwitchPrompt();
        switchToPlay();
    } else {
        holdBIndicatorInstance->Show();
        // The indicator empties as Back is held: a quarter of the way through it is at 0.75.
        holdBIndicatorInstance->SetFillAmount(1 - switchTimer / SwitchTime);
    }
}

void PiecePlacementCursor::HideSwitchPrompt() {
    switchTimer = 0;
    backJustPressed = false;
    cursorControlHints->SetButtonVisible(CursorHint::Switch, false);
    holdBIndicatorInstance->Hide();
}

void PiecePlacementCursor::switchToPlay() {
    if (Mode() != GameMode::FREEPLAY) return;
    Disable(true, false);
    GameEventManager::SendEvent(FreePlayPlayerSwitchEvent{networkNumber, GamePhase::PLAY});
    CmdSwitchFreeMode();
}

void PiecePlacementCursor::CmdSwitchFreeMode() {
    COMMAND(CmdSwitchFreeMode);
    RpcSwitchFreeMode();
}

void PiecePlacementCursor::RpcSwitchFreeMode() {
    REMOTE_CALL(RpcSwitchFreeMode);
    // The owner sent this event itself in switchToPlay, so only the other peers send it here.
    if (!HasAuthority()) GameEventManager::SendEvent(FreePlayPlayerSwitchEvent{networkNumber, GamePhase::PLAY});
}

}  // namespace brambleton
