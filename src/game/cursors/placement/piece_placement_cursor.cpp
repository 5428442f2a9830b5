/*
 * Keeps the cursor's state from frame to frame: it follows phase, pause and book events, and shows
 * or hides the held piece, the hints, the counter and the selection collider to match. Input comes
 * in through ReceiveEvent and game events through handleEvent, which hand picking, placing and
 * lifting on to other methods of the class. OnUpdate lets go of a piece that is being destroyed,
 * and OnLateUpdate then picks the cursor's image and clears the input. Disabling and pausing are
 * separate states, and both rely on SelectionColliderLastState to restore the collider.
 */
#include "game/cursors/piece_placement_cursor.h"

#include "engine/net/net_call.h"
#include "engine/net/synced_state.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/character/art/outfits/cursor_art_matcher.h"
#include "game/character/life/hold_b_to_give_up.h"
#include "game/core/events/match_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/players/player.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/input/controller.h"
#include "game/input/hints/cursor_control_hints.h"
#include "game/input/touch/touch_manager.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/piece_messages.h"
#include "game/net/players/game_player.h"
#include "game/pieces/placeable.h"
#include "game/stage/effects/smoke_pool.h"

namespace brambleton {
namespace {

constexpr float VanishPuffScale = 0.7f;
constexpr float EmptyHandReach = 1;  ///< Units beyond the boundary.

// Sorting orders above the cursor's sprite.
constexpr int PlacementsLeftOrder = 20;
constexpr int HintsOrder = 30;

}  // namespace

REGISTER_COMPONENT(PiecePlacementCursor);

// The required references are used below without a null check, while holdBIndicatorInstance is
// tested before each use.
void PiecePlacementCursor::Describe(Fields& fields) {
    Cursor::Describe(fields);
    fields.Required("cursorControlHints", cursorControlHints);
    fields.Required("controlsCanvas", controlsCanvas);
    fields.Required("placementsLeftCanvas", placementsLeftCanvas);
    fields.Required("placementsLeftText", placementsLeftText);
    fields.Required("SelectionCollider", SelectionCollider);
    fields.Optional("selectionLayerMask", selectionLayerMask);
    fields.Optional("selectionBoxSize", selectionBoxSize);
    fields.Optional("selectionOffset", selectionOffset);
    fields.Optional("holdBIndicatorInstance", holdBIndicatorInstance);
    fields.Optional("SwitchTime", SwitchTime);
}

void PiecePlacementCursor::DescribeSynced(SyncedState& state) {
    Cursor::DescribeSynced(state);
    state.Add(heldPositionOffset);
}

void PiecePlacementCursor::OnStart() {
    SelectionColliderLastState = true;
    Cursor::OnStart();
}

void PiecePlacementCursor::OnUpdate() {
    Cursor::OnUpdate();
    FollowCameraFlip();
    StepFreePlaySwitch();

    // A piece that was never placed is gone by now; its sprites are what is left to show that there was one.
    if (heldPiece ? heldPiece->MarkedForDestruction() : !pieceSpriteRenderers.empty()) EmptyHand();
    // Comes after the check above, so that a piece on its way out is dropped before it could be
    // tinted.
    if (heldPiece) heldPiece->Tint();
}

void PiecePlacementCursor::OnLateUpdate() {
    Cursor::OnLateUpdate();
    if (paused || disabled) return;

    UIUpdate();
    // Reading the flag also clears it. The first frame updates the hints but ends here, before the
    // image is chosen and the input is reset.
    if (std::exchange(firstFrame, false)) return;
    // An empty hand counts as fine; the other image appears only while the held piece cannot be
    // placed where it is.
    if (cursorSpriteRenderer && ok) cursorSpriteRenderer->image = !heldPiece || heldPiece->CanPlace() ? ok : bad;
    ResetInput();
}

void PiecePlacementCursor::OnDestroy() {
    Cursor::OnDestroy();
    DropHover();
    AbandonPiece();
}

void PiecePlacementCursor::ChangeListener(bool adding) {
    Cursor::ChangeListener(adding);
    GameEventManager::ChangeListener<PickBlockEvent, PlayerInventoryEvent, NetworkMessageReceivedEvent>(this, adding);
}

void PiecePlacementCursor::ReceiveEvent(InputEvent& event) {
    Cursor::ReceiveEvent(event);
    // Recorded ahead of the return, so also while paused or disabled. A press sets it, and a Back
    // reported as still held, without a change, clears it again.
    if (event.Key == InputKey::Back && event.Valueb) backJustPressed = event.Changed;
    if (paused || disabled) return;

    if (event.IsPress(InputKey::Sprint)) OnSprintDown();
    if (event.IsRelease(InputKey::Sprint)) OnSprintUp();
    if (event.IsRelease(InputKey::Accept)) OnAcceptUp();
}

void PiecePlacementCursor::handleEvent(const GameEvent& event) {
    Cursor::handleEvent(event);
    if (auto* phase = event.As<StartPhaseEvent>(); phase && phase->Phase == GamePhase::PLACE) placed = false;
    // The pause is matched to the player here, whereas OnPlayerInventory makes that check itself.
    if (auto* pause = event.As<SoftPauseEvent>(); pause && pause->PlayerNumber == networkNumber) {
        OnSoftPause(pause->SoftPaused);
    }
    if (auto* book = event.As<PlayerInventoryEvent>()) OnPlayerInventory(*book);
    if (auto* pick = event.As<PickBlockEvent>()) OnPickBlock(*pick);
    if (auto* message = MessageIn<MsgBookPiecePicked>(event)) OnBookPiecePicked(*message);
    if (auto* message = MessageIn<MsgSetPartyPieceID>(event)) OnSetPartyPieceID(*message);
    if (auto* message = MessageIn<MsgPiecePlaced>(event)) OnPiecePlaced(*message);
    if (auto* message = MessageIn<MsgPiecePickedUp>(event)) OnPiecePickedUp(*message);
}

void PiecePlacementCursor::OnSoftPause(bool pausing) {
    ApplyPause(pausing);
    // The notebook stays on because OnLateUpdate chooses no image while the cursor is paused.
    if (pausing && cursorSpriteRenderer) cursorSpriteRenderer->image = notebook;
}

void PiecePlacementCursor::OnPlayerInventory(const PlayerInventoryEvent& event) {
    const GameMode mode = GameSettings::GetInstance().GameMode();
    if (mode == GameMode::PARTY || mode == GameMode::CHALLENGE) return;
    // Only the peer that owns the cursor reacts, and only to its own player's book.
    if (event.PlayerNumber != networkNumber || !HasAuthority()) return;

    const bool placing = currentGamePhase == GamePhase::PLACE;
    if (event.Entered) {
        // OpenBook disables the cursor before it sends this event, and the test for disabled keeps
        // that from being done twice.
        if (placing && !disabled) Disable(true, LobbyManager::instance()->IsInOnlineGame());
    } else if (mode == GameMode::CREATIVE) {
        // A player who is done for the round stays disabled when the book closes.
        if (placing && !placed && disabled) Enable();
    } else if (const Player* player = FindLocalPlayer(); player && player->FreeplayPhase == GamePhase::PLACE) {
        // In the remaining modes the player's own phase decides, not the phase of the match.
        Enable();
    }
}

void PiecePlacementCursor::Enable() {
    Cursor::Enable();
    if (heldPiece) heldPiece->EnablePlacement(true);
    if (UseScreenPosition && ScreenPositionController) ScreenPositionController->SetPreciseCursor(false);

    // Undoes what OpenBook set: here at once, and through the command if this peer owns the
    // cursor.
    WaitingForInventory = false;
    if (HasAuthority()) CmdSetWaitingForInventory(false);
    ShowPlacementsLeft(true);
    // Restores the remembered state instead of simply switching on, since the collider has to stay
    // off while a piece is held.
    SelectionCollider->SetEnabled(SelectionColliderLastState);
}

void PiecePlacementCursor::Disable(bool sound, bool showNotebookSprite) {
    Cursor::Disable(sound, showNotebookSprite);
    if (heldPiece) heldPiece->Disable();
    HideHints();
    if (IsLocal()) TouchManager::SetShowRotationButtonLayout(false);
    DropHover();
    ShowPlacementsLeft(false);
    // Time gathered by holding Back must not carry over to the next time the cursor is enabled.
    switchTimer = 0;
    // SelectionColliderLastState is left alone, because Enable reads it to undo this.
    SelectionCollider->SetEnabled(false);
}

void PiecePlacementCursor::Pause() {
    Cursor::Pause();
    // A disabled cursor has its collider off already. Recording that below would keep it off after
    // the next Enable.
    if (disabled) return;

    ShowHeldPiece(false);
    HideHints();
    ShowPlacementsLeft(false);
    SelectionColliderLastState = SelectionCollider->IsEnabled();
}

void PiecePlacementCursor::Unpause() {
    Cursor::Unpause();
    // Tested after the base call, so nothing comes back while any of these still holds.
    if (disabled || paused || scoreboard) return;

    ShowHeldPiece(true);
    ShowPlacementsLeft(true);
    SelectionCollider->SetEnabled(SelectionColliderLastState);
}

void PiecePlacementCursor::Hide() {
    // Also keeps OnPlayerInventory from enabling the cursor in creative mode when the book closes.
    // The next PLACE phase clears it.
    placed = true;
    ShowSprite(false);
    HideHints();
    if (cursorArtMatcher) cursorArtMatcher->Disable();
    DropHover();
    Freeze();
    SmokePool::Instance().SpawnSmoke(SmokeType::POOF, GetObject().Position(), VanishPuffScale);
}

void PiecePlacementCursor::ClampToBoundary(const Bounds& box) {
    // A box without size sets no limit; clamping to it would pin the cursor to one point.
    if (box.size == Vec3(0)) return;
    Bounds reach = box;
    // The size spans both sides, hence twice the reach: a box 20 wide becomes 22. With a piece in
    // hand the boundary holds exactly.
    if (!heldPiece) reach.size += Vec3(2 * EmptyHandReach, 2 * EmptyHandReach, 0);
    Cursor::ClampToBoundary(reach);
}

void PiecePlacementCursor::SetSprites(const CharacterSpriteLibrary* spriteLib) {
    Cursor::SetSprites(spriteLib);
    if (!cursorSpriteRenderer) return;

    cursorSpriteRenderer->GetObject().SetLocalPosition(ToVec3(-PieceOffset));
    // All three share one layer, so that their orders can be compared: with the cursor's sprite at
    // 5, the counter is at 25 and the hints at 35.
    placementsLeftCanvas->sortingLayer = controlsCanvas->sortingLayer = cursorSpriteRenderer->sortingLayer;
    placementsLeftCanvas->order = cursorSpriteRenderer->order + PlacementsLeftOrder;
    controlsCanvas->order = cursorSpriteRenderer->order + HintsOrder;
}

void PiecePlacementCursor::InitControllerButtons(Controller* usedController) {
    Cursor::InitControllerButtons(usedController);
    if (holdBIndicatorInstance) holdBIndicatorInstance->SetLocalController(usedController);
}

void PiecePlacementCursor::RpcSetPlacementsLeftText(int n) {
    REMOTE_CALL(RpcSetPlacementsLeftText, n);
    placementsLeftText->SetText(n == 0 ? "" : std::to_string(n));
}

/// Mirrors the cursor along with the view, so that its hints can still be read.
void PiecePlacementCursor::FollowCameraFlip() {
    const Modifiers& modifiers = Modifiers::GetInstance();
    // Called in every frame, but touches the scale only when the mode changes. The new scale
    // replaces whatever was there.
    if (modifiers.CameraFlipping() == currentCameraFlipMode) return;
    currentCameraFlipMode = modifiers.CameraFlipping();
    GetObject().SetLocalScale({modifiers.CameraFlippedOnX() ? -1 : 1, modifiers.CameraFlippedOnY() ? -1 : 1, 1});
}

/// Brings back only what it hid, since a piece may keep some of its sprites off.
void PiecePlacementCursor::ShowHeldPiece(bool show) {
    if (show) {
        // The exchange empties the list, so showing twice does nothing more. A sprite may have
        // been destroyed in the meantime, hence the null check.
        for (Sprite* sprite : std::exchange(spritesHiddenByPause, {})) {
            if (sprite) sprite->SetEnabled(true);
        }
        return;
    }
    for (Sprite* sprite : pieceSpriteRenderers) {
        // Sprites that are already off are passed over, so hiding twice does not list one twice.
        if (!sprite || !sprite->IsEnabled()) continue;
        sprite->SetEnabled(false);
        spritesHiddenByPause.push_back(sprite);
    }
}

void PiecePlacementCursor::ShowPlacementsLeft(bool show) {
    placementsLeftText->SetEnabled(show);
}

void PiecePlacementCursor::HideHints() {
    cursorControlHints->HideAll();
}

bool PiecePlacementCursor::IsLocal() const {
    // A cursor without a player counts as not local.
    return AssociatedGamePlayer && AssociatedGamePlayer->IsLocalPlayer();
}

}  // namespace brambleton
