/*
 * Runs a player's cursor: an update follows the pointer, moves and eases the zoom, unless the
 * cursor is inert or an accept is waiting for a physics step. Enable, Disable, Freeze, Unfreeze,
 * Pause and Unpause change local state or art first, then call the matching Cmd method if this
 * side has authority. Scoreboard and pause events reach Pause and Unpause through handleEvent.
 * OnStart registers for events and applies a state set before it ran.
 */
#include "game/cursors/cursor.h"

#include "engine/audio/audio.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "game/character/art/name_tag.h"
#include "game/character/art/outfits/cursor_art_matcher.h"
#include "game/core/events/match_events.h"
#include "game/core/players/player_manager.h"
#include "game/cursors/party_pick_cursor.h"
#include "game/input/controller.h"
#include "game/input/glyphs/multi_controller_button.h"
#include "game/input/touch/touch_manager.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "game/stage/camera/zoom_camera.h"

namespace brambleton {
namespace {

constexpr float PausedAlpha = 0.5f;
constexpr float AfkAfter = 1;  ///< Seconds without input.

/// Set while a leaving scoreboard unpauses a cursor that went on dispatching its presses all the while it showed.
bool keepPressesOnUnpause = false;

}  // namespace

REGISTER_COMPONENT(Cursor);

void Cursor::Describe(Fields& fields) {
    fields.Optional("CursorSpeed", CursorSpeed);
    fields.Optional("CursorSpeedMultiplier", CursorSpeedMultiplier);
    fields.Optional("AccelerationTime", AccelerationTime);
    fields.Optional("extraZoomSpeed", extraZoomSpeed);
    fields.Optional("BoundingBox", BoundingBox);
    fields.Optional("PieceOffset", PieceOffset);
    fields.Optional("UseCamera", UseCamera);
    fields.Optional("multiControllerButtons", multiControllerButtons);
    fields.Optional("FindPlayerOnSpawn", FindPlayerOnSpawn);
    fields.Optional("FindControllerOnSpawn", FindControllerOnSpawn);
    fields.Optional("IgnoreNextBackDown", IgnoreNextBackDown);
}

void Cursor::OnCreate() {
    cursorSpriteRenderer = FindInChildren<Sprite>();
    if (const Ref<Object> tip = GetObject().FindChild("Arrow")) arrow = tip->Find<Sprite>();
    nameTag = FindInChildren<NameTag>();
    TouchManager::OnTouchControlsEnabledChanged.Connect(*this, [this](bool touchControls) {
        if (!disabled) ShowSprite(IsShownWith(touchControls));
    });
}

void Cursor::OnStart() {
    ChangeListener(true);
    SetColor(cursorColor);
    SetSprites(cursorAnimal);
    if (HasAuthority()) AnnounceToOwner();

    // Only one state is applied, in this order: a cursor both disabled and paused is just disabled
    // here.
    if (disabled) {
        Disable(false, false);
    } else if (frozen) {
        Freeze();
    } else if (paused) {
        Pause();
    }
}

void Cursor::OnUpdate() {
    if (cameraChangeTimeout > 0) cameraChangeTimeout -= Time::UnscaledDelta();
    UpdateNameTag();
    if (waitingForPhysicsStep && PhysicsStepHappened) {
        // Both flags are cleared before OnAccept, so a new wait that it starts is not wiped out.
        waitingForPhysicsStep = PhysicsStepHappened = false;
        OnAccept();
    }
    UpdateAfkTimer();
    // The name tag, the timers and a pending accept are handled above, so they go on for an inert
    // cursor.
    if (IsInert() || waitingForPhysicsStep) return;

    FollowPointerMotion();
    Move();
    // The factor glides between 1 and 2, so a toggle in mid-glide turns back from the value
    // reached.
    extraZoomCurrent = MoveTowards(extraZoomCurrent, zoomToggle ? 2.0f : 1.0f, extraZoomSpeed * Time::StepLength);
}

void Cursor::OnDestroy() {
    GameEventManager::RemoveListenerFromAll(this);
}

void Cursor::ChangeListener(bool adding) {
    GameEventManager::ChangeListener<StartPhaseEvent, ScoreboardEvent, PauseEvent, SoftPauseEvent>(this, adding);
}

void Cursor::handleEvent(const GameEvent& event) {
    if (auto* phase = event.As<StartPhaseEvent>()) currentGamePhase = phase->Phase;
    if (auto* board = event.As<ScoreboardEvent>()) {
        // Must be set before Unpause is called, which returns early while the scoreboard shows.
        scoreboard = board->Showing;
        if (scoreboard) {
            Pause();
        } else {
            // The board leaves no stale presses behind: a cursor that is not frozen dispatched them all the while it
            // showed, so what it holds now came in this frame, and forgetting it would swallow a click.
            keepPressesOnUnpause = !frozen;
            Unpause();
            keepPressesOnUnpause = false;
        }
    }
    if (auto* pause = event.As<PauseEvent>()) ApplyPause(pause->Paused);
}

void Cursor::Enable() {
    const bool shown = IsShownWith(TouchManager::ControlsEnabled());
    ShowSprite(shown);
    // Enabling also thaws, but `paused` and `scoreboard` keep their values.
    disabled = frozen = false;
    sprint = buttonSprint = triggerSprint = false;
    StillShowingOnClient = false;
    afkTimer = 0;
    ClearInput();

    // Kept for Disable, which skips a null one.
    cursorArtMatcher = Find<CursorArtMatcher>();
    if (cursorArtMatcher && shown) cursorArtMatcher->Enable(true);
    if (HasAuthority()) CmdEnable();
    waitForEnableToBeDone = true;
}

void Cursor::Disable(bool sound, bool showNotebookSprite) {
    // Without authority the sprite can stay visible as a notebook, and `StillShowingOnClient`
    // records that until Enable. With authority it is hidden whatever `showNotebookSprite` says.
    if (cursorSpriteRenderer && showNotebookSprite && !HasAuthority()) {
        cursorSpriteRenderer->image = notebook;
        StillShowingOnClient = true;
    } else if (cursorSpriteRenderer) {
        ShowSprite(false);
        if (cursorArtMatcher) cursorArtMatcher->Disable();
    }
    disabled = firstFrame = true;
    if (sound) Audio::Post("UI_Lobby_Cursor_Disappear_Poof", GetObject());
    if (HasAuthority()) CmdDisable(sound, showNotebookSprite);
}

void Cursor::Freeze() {
    frozen = true;
    ClearInput();
    if (HasAuthority()) CmdFreeze();
}

void Cursor::Unfreeze() {
    frozen = false;
    firstFrame = true;
    if (HasAuthority()) CmdUnfreeze();
}

void Cursor::Pause() {
    // White is opaque, so assigning it after SetArtAlpha would overwrite an alpha set on this
    // sprite.
    if (cursorSpriteRenderer) cursorSpriteRenderer->color = Color::White;
    SetArtAlpha(PausedAlpha);
    // `paused` is not set here but in ApplyPause, because the scoreboard calls this too.
    if (disabled) return;

    firstFrame = true;
    if (HasAuthority()) CmdPause();
}

void Cursor::Unpause() {
    SetArtAlpha(1);
    // The pause and the scoreboard must both be over: if the board leaves during a pause, the
    // input reset and the command wait for the PauseEvent that ends it.
    if (disabled || paused || scoreboard) return;

    if (!keepPressesOnUnpause) ResetInput();
    if (HasAuthority()) CmdUnpause();
}

void Cursor::ApplyPause(bool pausing) {
    // Unpause reads this flag, so it has to change first.
    paused = pausing;
    paused ? Pause() : Unpause();
}

void Cursor::Hide() {
    if (HasAuthority()) CmdHide();
}

Player* Cursor::FindLocalPlayer() const {
    // A linked player wins over the number. With neither, the result is null and the manager is
    // not asked.
    if (LocalPlayer || localNumber == 0) return LocalPlayer;
    return PlayerManager::GetInstance().GetPlayer(localNumber);
}

Controller* Cursor::LocalController() const {
    const Player* player = FindLocalPlayer();
    return player ? player->UseController().Get() : nullptr;
}

bool Cursor::IsPlayedByTouch() const {
    return TouchManager::MainPlayerUsesTouch() && (localNumber == 1 || (LocalPlayer && LocalPlayer->HotseatPlayer));
}

bool Cursor::IsControllerAFK() const {
    // Goes by the lobby player alone, so a cursor without one never counts as idle.
    const Player* player = AssociatedLobbyPlayer ? AssociatedLobbyPlayer->LocalPlayer.Get() : nullptr;
    return player && player->UseController() && player->UseController()->TimeSinceLastInput > AfkAfter;
}

void Cursor::UpdateAfkTimer() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    const bool idle = session && session->IsInOnlineGame() && IsControllerAFK();
    // Starts only after `AfkAfter` has passed: five seconds without input give about four here.
    // Any input, or leaving the online game, sets it back to zero.
    afkTimer = idle ? afkTimer + Time::UnscaledDelta() : 0;
}

void Cursor::SetAssociatedLobbyPlayer(LobbyPlayer* player) {
    AssociatedLobbyPlayer = player;
}

void Cursor::SetAssociatedGamePlayer(GamePlayer* player) {
    AssociatedGamePlayer = player;
}

Ref<PartyPickCursor> Cursor::AsPartyPickCursor() {
    return GetObject().FindExact<PartyPickCursor>();
}

void Cursor::SetFollowedBy(ZoomCamera& camera, bool followed) {
    camera.SetFollowing(*this, followed);
}

}  // namespace brambleton
