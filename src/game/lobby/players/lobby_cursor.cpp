/*
 * Carries a treehouse player from a fresh cursor to a picked animal, or out of the treehouse.
 * Trigger contacts keep `over` and that animal's `HoveredCursors` in step, and Accept turns `over`
 * into a request made through the lobby player. The cursor vanishes as soon as the request is
 * made; OnCharacterPickConfirmed then records the animal, or OnCharacterPickDenied brings the
 * cursor back. Meanwhile OnUpdate times a held Back, which ends in leave().
 */
#include "game/lobby/players/lobby_cursor.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/scene/frame/time.h"
#include "game/character/character.h"
#include "game/character/life/hold_b_to_give_up.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/players/player.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/input/controller.h"
#include "game/input/input_event.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/session_messages.h"
#include "game/net/players/lobby_player.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/stage/effects/smoke_pool.h"

namespace brambleton {
namespace {

constexpr Vec3 PromptOffset(-1, -0.8F, 0);
constexpr float PromptScale = 0.4F;
constexpr float PickedSmokeScale = 0.6F;

}  // namespace

REGISTER_COMPONENT(LobbyCursor);

void LobbyCursor::Describe(Fields& fields) {
    Cursor::Describe(fields);
    // Both references may be absent: without `sizeScaler` the cursor keeps its size, and without
    // the template there is no prompt, so that holding Back does not leave.
    fields.Optional("sizeScaler", sizeScaler);
    fields.Optional("sizeScaleMod", sizeScaleMod);
    fields.Optional("LeaveTime", LeaveTime);
    fields.Optional("holdBToIndicatorTemplate", holdBToIndicatorTemplate);
}

void LobbyCursor::OnCreate() {
    Cursor::OnCreate();
    if (!holdBToIndicatorTemplate) return;
    // Under `sizeScaler` the prompt grows and shrinks with the cursor as the camera zooms;
    // otherwise it hangs on the cursor's own object.
    Object& parent = sizeScaler ? *sizeScaler : GetObject();
    holdBIndicatorInstance = holdBToIndicatorTemplate.Instantiate({.parent = &parent});
    holdBIndicatorInstance->GetObject().SetLocalPosition(PromptOffset);
    holdBIndicatorInstance->GetObject().SetLocalScale(Vec3(PromptScale));
    holdBIndicatorInstance->InstantHide();
}

void LobbyCursor::OnStart() {
    Cursor::OnStart();
    StartRoutine(AnnounceWhenSpawned());
}

// Looks once a frame until the network has spawned the cursor, so listeners never hear of one that
// is not spawned yet.
Routine LobbyCursor::AnnounceWhenSpawned() {
    while (!IsSpawned()) co_await NextFrame();
    GameEventManager::SendEvent(LobbyCursorCreatedEvent{&GetObject()});
}

void LobbyCursor::OnDestroy() {
    // The animal's list must not keep a cursor that is going away.
    if (over) std::erase(over->HoveredCursors, Ref<Cursor>(this));
    Cursor::OnDestroy();
}

void LobbyCursor::ChangeListener(bool adding) {
    Cursor::ChangeListener(adding);
    GameEventManager::ChangeListener<PlayerInGameRuleEvent>(this, adding);
}

// State and look

void LobbyCursor::Enable() {
    Cursor::Enable();
    // Hovering starts afresh. If the cursor already rests on an animal, OnTriggerStay finds it
    // again through Hover.
    ClearOver();
}

void LobbyCursor::Disable(bool sound, bool showNotebookSprite) {
    Cursor::Disable(sound, showNotebookSprite);
    ClearOver();
}

void LobbyCursor::SetColor(Color color) {
    Cursor::SetColor(color);
    if (Ref<Sprite> sprite = CursorSprite()) sprite->color = color;
}

void LobbyCursor::InitControllerButtons(Controller* usedController) {
    Cursor::InitControllerButtons(usedController);
    if (holdBIndicatorInstance) holdBIndicatorInstance->SetLocalController(usedController);
}

void LobbyCursor::OnStep() {
    Cursor::OnStep();
    UpdateScale();
}

void LobbyCursor::OnUpdate() {
    Cursor::OnUpdate();
    ApplyCameraFlip();
    UpdateLeaving();
}

void LobbyCursor::UpdateScale() {
    if (!sizeScaler || !ZoomCamera::CurrentZoomCamera) return;
    // The scale is proportional to the view, so the cursor keeps pace with the zoom: when
    // `fieldOfView` doubles, so does the cursor.
    sizeScaler->SetLocalScale(Vec3(ZoomCamera::CurrentZoomCamera->fieldOfView * sizeScaleMod));
}

void LobbyCursor::ApplyCameraFlip() {
    const CameraFlipModes mode = Modifiers::GetInstance().CameraFlipping();
    if (mode == currentCameraFlipMode) return;
    currentCameraFlipMode = mode;
    const bool flipX = mode == CameraFlipModes::FlipX || mode == CameraFlipModes::FlipXY;
    const bool flipY = mode == CameraFlipModes::FlipY || mode == CameraFlipModes::FlipXY;
    Vec3 scale = GetObject().LocalScale();
    // Taking the absolute value first sets the sign instead of toggling it. An x scale of 2
    // becomes -2 under FlipX, stays -2 when the mode moves on to FlipXY, and returns to 2 under
    // None.
    scale.x = std::abs(scale.x) * (flipX ? -1.0F : 1.0F);
    scale.y = std::abs(scale.y) * (flipY ? -1.0F : 1.0F);
    GetObject().SetLocalScale(scale);
}

// Hovering

void LobbyCursor::Hover(Collider& other) {
    // Called on entering and on every stay, so it must bear repetition. The collider may sit on a
    // child of the animal, hence the search through the parents.
    Ref<Character> character = other.GetObject().FindInParents<Character>();
    if (!character || character->picked || !Enabled()) return;
    // The cursor can reach a second animal before it has left the first; it must be listed by one
    // animal at a time.
    if (over && over != character) std::erase(over->HoveredCursors, Ref<Cursor>(this));
    over = character;
    // Repeated stays would otherwise add the same cursor again and again.
    if (std::ranges::find(character->HoveredCursors, Ref<Cursor>(this)) == character->HoveredCursors.end()) {
        character->HoveredCursors.push_back(this);
    }
}

void LobbyCursor::OnTriggerExit(Collider& other) {
    // Only leaving the current animal counts. With overlapping animals, leaving the first after
    // the second has become `over` keeps the second.
    if (over && other.GetObject().FindInParents<Character>() == over) ClearOver();
}

void LobbyCursor::ClearOver() {
    if (over) std::erase(over->HoveredCursors, Ref<Cursor>(this));
    over = nullptr;
}

// Picking

void LobbyCursor::OnAccept() {
    // Asks for the hovered animal. Each check returns before anything has changed, so a press that
    // comes to nothing leaves the cursor usable.
    if (!over || !over->Enabled() || over->picked || Picked) return;
    const Player* player = FindLocalPlayer();
    const Controller* controller = player ? player->UseController().Get() : nullptr;
    // While a text field is active, a keyboard's Accept belongs to the typing.
    if (controller && controller->IsKeyboard() && Controller::InputFieldIsActive()) return;
    if (AssociatedLobbyPlayer && AssociatedLobbyPlayer->CharacterUnpickRequested()) return;
    if (Controller::FullScreenComputerIsActive || !AssociatedLobbyPlayer) return;
    // The cursor may vanish only once the request has been made; after a refusal here no answer
    // would come to bring it back.
    if (!AssociatedLobbyPlayer->RequestPickCharacter(*over)) return;

    // The other peers get their smoke through this command, while the owner makes its own below.
    CmdDoDisappearEffect();
    Audio::Post("UI_Lobby_Cursor_Creation_Poof", GetObject());
    MakeMagicSmoke(GetObject(), 1, true);
    Disable(true, false);
    ClearOver();
}

void LobbyCursor::OnCharacterPickConfirmed(Character& requestedCharacter) {
    MakeMagicSmoke(requestedCharacter.GetObject(), PickedSmokeScale, false);
    requestedCharacter.SetPlayerColor(CursorColor());
    requestedCharacter.SetLobbyCollider(true);
    requestedCharacter.Active = true;
    Picked = &requestedCharacter;
    // Other cursors may still have this animal as `over`. Their later erase from the emptied list
    // does nothing, and Hover and OnAccept both pass over an animal that is picked.
    requestedCharacter.HoveredCursors.clear();
}

void LobbyCursor::OnCharacterPickDenied() {
    MakeMagicSmoke(GetObject(), 1, true);
    Enable();
    // Once visible again, the cursor has to be kept in the camera's view as well.
    if (Ref<ZoomCamera> camera = ZoomCamera::Current()) camera->AddTarget(*this);
}

void LobbyCursor::CmdDoDisappearEffect() {
    COMMAND(CmdDoDisappearEffect);
    RpcDoDisappearEffect();
}

void LobbyCursor::RpcDoDisappearEffect() {
    REMOTE_CALL(RpcDoDisappearEffect);
    // The owner has already made its smoke in OnAccept and would otherwise show it twice.
    if (!HasAuthority()) MakeMagicSmoke(GetObject(), 1, true);
}

void LobbyCursor::MakeMagicSmoke(Object& positionTransform, float uniformScale, bool useCursorColor) {
    StartRoutine(MakeMagicSmokeAfterAFrame(&positionTransform, uniformScale, useCursorColor));
}

// The reference is taken by value because the routine outlives the call, and the object may be
// destroyed during the frame it waits. Position, colour and layer are read after the wait, so they
// are those of the moment the smoke appears.
Routine LobbyCursor::MakeMagicSmokeAfterAFrame(Ref<Object> positionTransform, float uniformScale, bool useCursorColor) {
    co_await NextFrame();
    if (!positionTransform) co_return;
    SmokePool::Instance().SpawnSmoke(SmokeType::POOF, positionTransform->Position(), uniformScale,
                                     useCursorColor ? CursorColor() : Color::White, GetObject().Layer());
}

// Input, and leaving

void LobbyCursor::ReceiveEvent(InputEvent& event) {
    // Only a press sets the flag; a release leaves it alone. A Back that was already down arrives
    // with `Changed` false and so cannot start the countdown by itself.
    if (event.Key == InputKey::Back && event.Valueb) backJustPressed = event.Changed;
    // While the full-screen computer is in use, Back is the one key that still gets through to the
    // cursor.
    if (Controller::FullScreenComputerIsActive && event.Key != InputKey::Back) return;
    Cursor::ReceiveEvent(event);
}

void LobbyCursor::UpdateLeaving() {
    if (!holdBIndicatorInstance) return;
    // Letting go, or losing the cursor, throws away the time gathered so far; the next hold starts
    // from 0.
    if (!back.held || !Enabled() || WaitingForEnable()) {
        leaveTimer = 0;
        holdBIndicatorInstance->InstantHide();
        return;
    }
    // The fresh press starts the count, and a timer above 0 keeps it going after later events have
    // cleared the flag. Unscaled time keeps the hold equally long when the game runs slowly or is
    // paused.
    if (backJustPressed || leaveTimer > 0) leaveTimer += Time::UnscaledDelta();
    if (leaveTimer >= LeaveTime) {
        holdBIndicatorInstance->InstantHide();
        return leave();
    }
    if (!holdBIndicatorInstance->Visible()) holdBIndicatorInstance->Show();
    // The return above keeps this quotient below 1 and avoids dividing by a `LeaveTime` of 0. With
    // a `LeaveTime` of 1, half a second of holding fills half of the prompt.
    holdBIndicatorInstance->SetFillAmount(leaveTimer / LeaveTime);
}

void LobbyCursor::leave() {
    if (over && !Picked) ClearOver();
    Ref<LobbyPlayer> lobbyPlayer = AssociatedLobbyPlayer;
    // Ends a second call as well, since the first has already moved the player on to INACTIVE.
    if (!lobbyPlayer || lobbyPlayer->PlayerStatus() != LobbyPlayer::Status::CURSOR) return;
    lobbyPlayer->SetPlayerStatus(LobbyPlayer::Status::INACTIVE);
    // With more than one player, only this one is taken out of the session. Otherwise the
    // treehouse itself closes and goes back to the main menu.
    if (PlayerManager::GetInstance().NumPlayers() > 1) {
        if (Ref<LobbyManager> session = LobbyManager::instance()) session->RemoveLobbyPlayer(*lobbyPlayer);
    } else if (Ref<LevelSelectController> treehouse = LevelSelectController::lastInstance) {
        // The peers must be told before the host starts its own transition.
        if (Net::IsHost()) Net::SendToAll(MsgHostEndedGame{});
        treehouse->TransitionToMainMenu(std::nullopt);
    }
    // Reached on either path, even when there was no session or treehouse to tell.
    GetObject().Destroy();
}

// Game events

void LobbyCursor::handleEvent(const GameEvent& event) {
    if (InGame) return;
    Cursor::handleEvent(event);
    const auto* rules = event.As<PlayerInGameRuleEvent>();
    // The event names one player, and every cursor hears it, so each compares the number with its
    // own.
    if (!rules || rules->PlayerNumber != networkNumber || !AssociatedLobbyPlayer) return;
    // A player who already holds an animal must not get the cursor back on leaving the rules.
    if (AssociatedLobbyPlayer->PlayerStatus() != LobbyPlayer::Status::CURSOR) return;
    rules->Entered ? Disable(true, true) : Enable();
}

}  // namespace brambleton
