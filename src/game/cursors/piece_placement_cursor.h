#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/objects/layers.h"
#include "game/core/rules/modifiers/modifier_modes.h"
#include "game/cursors/cursor.h"
#include "game/input/hints/cursor_hint.h"

namespace brambleton {

class Canvas;
class CursorControlHintButton;
class CursorControlHints;
class HoldBToGiveUp;
class Label;
class PickableBlock;
struct MsgBookPiecePicked;
struct MsgPiecePickedUp;
struct MsgPiecePlaced;
struct MsgSetPartyPieceID;
struct PickBlockEvent;
struct PlayerInventoryEvent;

/// The cursor that carries a piece through the level, on the grid, and puts it down.
///
/// Pieces are not networked: every peer has its own copy of the held piece, moves it after its copy of the cursor and
/// repeats the owner's turns. To place or lift, the owner sends a message through the host, and all peers, the owner
/// too, act on its echo. The bodies lie in placement/, by topic.
class PiecePlacementCursor : public Cursor {
public:
    void Describe(Fields& fields) override;
    void ReceiveEvent(InputEvent& event) override;
    void handleEvent(const GameEvent& event) override;

    void Enable() override;
    void Disable(bool sound, bool showNotebookSprite) override;
    void Pause() override;
    void Unpause() override;

    /// Its player has nothing left to place this round. Each peer calls it for itself.
    void Hide() override;

    using Cursor::ClampToBoundary;
    using Cursor::SetSprites;
    void ClampToBoundary(const Bounds& box) override;
    void SetSprites(const CharacterSpriteLibrary* spriteLib) override;
    void InitControllerButtons(Controller* usedController) override;

    Ref<Placeable> Piece() const { return heldPiece; }

    /// Puts a piece into the hand on this peer, or with null lets go. `pickup` marks it as carried and frees it from
    /// its parent; leave it off if that has been seen to.
    virtual void SetPiece(Placeable* piece, bool destroyPrevious, bool pickup);

    /// Throws the held piece away on every peer. Only the owner's call counts.
    void ClearCurrentPiece();

    /// Its player has left the match: a piece lifted from the level goes back where it was last placed, and a new one
    /// is destroyed. Each peer calls it for itself when the host's word of the leaving arrives, and so all agree.
    void LetGoForLeaver();

    /// A piece in hand that was lifted from the level goes back where it was last placed, and the hand lets go of it,
    /// on this peer alone. False, with the hand as it was, when the hand is empty or holds a new piece.
    bool ReturnLiftedPiece();

    /// Turns or flips the held piece, as its kind allows.
    void PerformLeftRotation(bool sprintPressed) { Turn(false, sprintPressed); }
    void PerformRightRotation(bool sprintPressed) { Turn(true, sprintPressed); }

    /// Whether its player is done for the round.
    bool Placed() const { return placed; }

    /// Free play: its player stops building and runs.
    void switchToPlay();

    /// 0 shows nothing.
    void RpcSetPlacementsLeftText(int n);

    bool KeepPiece = false;  ///< Placing a new piece hands over another like it.

    /// A request to place or lift is out. Until its echo the piece stands still, and presses are lost.
    bool WaitingForPlaceMessageResponse = false;

protected:
    void DescribeSynced(SyncedState& state) override;
    void OnStart() override;
    void OnStep() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    void ChangeListener(bool adding) override;

    void OnAccept() override;
    void OnBack() override;
    void OnInventory() override;
    void OnRotateLeft() override;
    void OnRotateRight() override;

    /// Brings the hints up to date, in every frame.
    virtual void UIUpdate();

    Ref<Collider> SelectionCollider;  ///< On while the hand is empty.

private:
    /// What the on-screen rotate buttons are to show.
    struct TouchHint {
        std::string_view term;
        bool shown = false;
    };

    // ---- State: piece_placement_cursor.cpp
    void OnSoftPause(bool pausing);
    void OnPlayerInventory(const PlayerInventoryEvent& event);
    void FollowCameraFlip();
    void ShowHeldPiece(bool show);
    void ShowPlacementsLeft(bool show);
    void HideHints();
    bool IsLocal() const;

    // ---- The hand: _carrying.cpp
    static Ref<PiecePlacementCursor> HolderOf(const Placeable& piece);
    void EmptyHand() { SetPiece(nullptr, false, true); }
    void PrepareForCarrying(Placeable& piece, bool pickup);
    Vec3 GripFor(const Placeable& piece) const;
    Vec3 OffsetOf(const Placeable& piece) const;
    void SetGrip(Vec3 offset);
    void CmdSetHeldPositionOffset(Vec3 v);
    Vec3 SnappedPosition();
    bool IsHandBusy() const { return tryingToCancel || placementPhysicsLock || WaitingForPlaceMessageResponse; }
    void Carry();
    void ChooseHover();
    void DropHover();
    void Turn(bool clockwise, bool sprintPressed);
    void CmdRotatePiece(bool clockwise, bool sprintPressed);
    void RpcRotatePiece(bool clockwise, bool sprintPressed);

    // ---- New pieces: _taking.cpp
    void OnPickBlock(const PickBlockEvent& event);
    Ref<Placeable> MakePiece(const PickableBlock& pickable, const Placeable* model) const;
    void AnnounceNewPiece(Placeable& piece, const Placeable* model) const;
    void OnBookPiecePicked(const MsgBookPiecePicked& message);
    void TakeCopyOfOwnersPiece(const MsgBookPiecePicked& message);
    void OnSetPartyPieceID(const MsgSetPartyPieceID& message);

    // ---- Placing and lifting: _placing.cpp
    void OnAcceptDown();
    void OnAcceptUp();
    bool CanLiftHoveredPiece() const;
    void RequestPlacement(bool returning);
    void OnPiecePlaced(const MsgPiecePlaced& message);
    Routine WaitForPlacement(MsgPiecePlaced placeMsg, Ref<Placeable> piece, bool pieceWasPickedUp);
    Routine WaitForLock(const char* waiter);
    void PutDown(Placeable& piece, bool pieceWasPickedUp);
    void CmdSpawnNetSurrogate(int spawnForBlockID);
    void OnPiecePickedUp(const MsgPiecePickedUp& message);
    void PickupPiece(Placeable& piece);
    Routine waitForPieceReset();
    void AbandonPiece();

    // ---- Copying, discarding and switching: _actions.cpp
    void OnSprintDown();
    void OnSprintUp();
    bool CanCopyHoveredPiece() const;
    void CmdClearPiece();
    void RpcClearPiece();
    void OpenBook();
    void StepFreePlaySwitch();
    void HideSwitchPrompt();
    void CmdSwitchFreeMode();
    void RpcSwitchFreeMode();

    // ---- Hints: _hints.cpp
    void ShowHint(CursorHint hint, std::string_view term, bool highlighted = false);
    void ShowEmptyHandHints();
    void ShowHeldPieceHints();
    TouchHint ShowTurnHints();
    void ShowTouchHint(const TouchHint& hint) const;

    Ref<CursorControlHints> cursorControlHints;
    Ref<Canvas> controlsCanvas;
    Ref<Canvas> placementsLeftCanvas;
    Ref<Label> placementsLeftText;
    Ref<HoldBToGiveUp> holdBIndicatorInstance;  ///< Without one there is no switch to running.
    float SwitchTime = 1;                       ///< Seconds for which Back has to be held.
    LayerMask selectionLayerMask;
    Vec2 selectionBoxSize;
    Vec2 selectionOffset;

    Ref<Placeable> heldPiece;
    std::vector<Ref<Sprite>> pieceSpriteRenderers;
    std::vector<Ref<Sprite>> spritesHiddenByPause;
    Vec3 heldPositionOffset;  ///< Synchronised: the grip, from the cursor to the piece's grid point.
    bool placed = false;
    bool SelectionColliderLastState = true;
    bool placementPhysicsLock = false;  ///< A piece stands still so that its probes can feel where it is.
    bool tryingToCancel = false;

    // Lifting and copying take a press and a release over one piece.
    Ref<Placeable> acceptDownHoveredPiece;
    Vec3 acceptDownPositionOffset;
    Ref<Placeable> sprintDownHoveredPiece;

    float switchTimer = 0;
    bool backJustPressed = false;
    CameraFlipModes currentCameraFlipMode = CameraFlipModes::None;
    std::vector<Ref<CursorControlHintButton>> ButtonsNotToHide;
};

}  // namespace brambleton
