/*
 * Keeps the copies of a character on the different peers in step. A peer that wants something
 * changed calls a Cmd method, which either writes a synced field or hands the request on through
 * the matching Rpc method. There a check of HasAuthority picks who acts: the owner when its own
 * player or controller has to be found, the others when the owner has already made the change
 * itself. The fields listed in DescribeSynced travel by themselves, without such a call.
 */
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/net/synced_state.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/particles.h"
#include "engine/render/sprite.h"
#include "engine/system/log.h"
#include "game/character/art/character_look_state.h"
#include "game/character/character.h"
#include "game/character/character_common_state.h"
#include "game/character/character_control_state.h"
#include "game/character/life/character_item_state.h"
#include "game/character/life/character_life_state.h"
#include "game/character/movement/character_movement_state.h"
#include "game/core/players/player_manager.h"
#include "game/input/controller.h"
#include "game/net/command_refusal.h"
#include "game/net/lobby_manager.h"
#include "game/stage/camera/zoom_camera.h"

namespace brambleton {
namespace {

/// Each animal draws in a band of orders of its own, with its jetpack behind it.
constexpr int OrdersPerAnimal = 10;
// Half the step between animals, so a jetpack still lies in front of the animal in the band below:
// in band 2 the sprite has order 20 and its jetpack 15, while the sprite of band 1 has 10.
constexpr int JetpackOrderBehind = 5;

constexpr float AuthoritySettleTime = 1;  ///< Seconds.

// The number 0 stands for no player and gives null without asking the manager.
Player* LocalPlayerNumbered(int number) {
    return number == 0 ? nullptr : PlayerManager::GetInstance().GetPlayer(number);
}

}  // namespace

void Character::DescribeSynced(SyncedState& state) {
    // The number may come after the outfits, which are shown on the sign only then.
    state.AddWithHook(networkNumber, [this] { OnOutfitsUpdated(); });
    state.Add(localNumber, picked, FindPlayerOnSpawn, movement->flipSpriteX, look->currentAnim, look->secondaryAnim);
    state.Add(isExtraCorpse, CharacterSprite, common->playerColor, LastFlagID, WantsToRetry);
    // Only copies without authority take the shared value over, so the owner's own `onGround` is
    // not overwritten by an echo of what it sent.
    state.AddWithHook(movement->sharedOnGround, [this] {
        if (!HasAuthority()) movement->onGround = movement->sharedOnGround;
    });
    state.Add(life->dying, life->dead, life->success);
}

void Character::OnAuthorityGained() {
    StartRoutine(SettleIntoAuthority());
}

// The conditions are read after the wait, so they judge the state of that moment and not the one
// in which authority arrived.
Routine Character::SettleIntoAuthority() {
    co_await Seconds(AuthoritySettleTime);
    // This hands the colour its own value, which still has an effect: with authority,
    // SetPlayerColor sends it to the host as a command.
    SetPlayerColor(common->playerColor);
    if (control->disabled || !Net::IsConnected() || !LobbyManager::IsInTreehouse()) co_return;
    SetLobbyCollider(true);
    if (ZoomCamera* camera = ZoomCamera::Current()) camera->RecheckLocalOnly();
}

// A refused number changes nothing. An accepted one is stored in a synced field, and the remote
// call makes the owner look up the player it belongs to.
void Character::CmdSetLocalPlayerID(int number) {
    COMMAND(CmdSetLocalPlayerID, number);
    if (!CheckSeat("Character:CmdSetLocalPlayerID", fmt::format("Character {}", GetNetId()), number)) return;
    localNumber = number;
    RpcFindLocalPlayer(number);
}

void Character::RpcFindLocalPlayer(int number) {
    REMOTE_CALL(RpcFindLocalPlayer, number);
    if (!HasAuthority()) return;
    // A number of 0 clears the link to the player here, and the sprite then falls back to the
    // bands of those who play elsewhere.
    LocalPlayer = LocalPlayerNumbered(number);
    if (LocalPlayer) LocalPlayer->SetPlayerCharacter(this);

    // Those who play on this device are drawn in front of everyone else.
    const int band = static_cast<int>(CharacterSprite) + (number >= 1 ? AnimalSlotCount : 0);
    look->sprite->order = look->JetpackParticles->order = band * OrdersPerAnimal;
    look->JetPackSR->order = look->sprite->order - JetpackOrderBehind;
}

void Character::CmdGetLocalController(int number) {
    COMMAND(CmdGetLocalController, number);
    if (!CheckSeat("Character:CmdGetLocalController", fmt::format("Character {}", GetNetId()), number)) return;
    Log::Info("Finding local controller {}", number);
    RpcGetLocalController(number);
}

void Character::RpcGetLocalController(int number) {
    REMOTE_CALL(RpcGetLocalController, number);
    if (!HasAuthority()) return;
    // The player found earlier comes first and the number is only the fallback, so this also works
    // when RpcFindLocalPlayer has not set one.
    const Player* player = LocalPlayer ? LocalPlayer.Get() : LocalPlayerNumbered(number);
    Controller* controller = player ? player->UseController() : nullptr;
    if (!controller) return;
    Log::Info("{} Assigned controller: {}", GetObject().Name(), controller->GetObject().Name());
    controller->AddReceiver(this);
    SetLocalController(controller);
}

// Changes this peer's value only. CmdSetPicked is the way that also switches the raycasts on the
// other peers.
void Character::SetPickedImmediate(bool nowPicked) {
    picked = nowPicked;
    StopMovementSounds();
}

void Character::CmdSetPicked(bool nowPicked) {
    COMMAND(CmdSetPicked, nowPicked);
    picked = nowPicked;
    RpcSetRaycastsEnabled(nowPicked);
}

void Character::RpcSetRaycastsEnabled(bool enabled) {
    REMOTE_CALL(RpcSetRaycastsEnabled, enabled);
    setRaycastsEnabled(enabled);
}

void Character::RpcSetReady(bool ready) {
    REMOTE_CALL(RpcSetReady, ready);
    Ready = ready;
}

// With authority the field is not written here: CmdSetPlayerColor writes it once the colour has
// passed the check, and syncing spreads it. Code that reads the colour right after this call may
// still see the old one.
void Character::SetPlayerColor(Color color) {
    if (HasAuthority()) {
        CmdSetPlayerColor(color);
    } else {
        common->playerColor = color;
    }
}

void Character::CmdSetPlayerColor(Color color) {
    COMMAND(CmdSetPlayerColor, color);
    if (!CheckColour("Character:CmdSetPlayerColor", fmt::format("Character {}", GetNetId()), color)) return;
    common->playerColor = color;
}

void Character::CmdShowSprite(bool show) {
    COMMAND(CmdShowSprite, show);
    RpcShowprite(show);
}

void Character::RpcShowprite(bool show) {
    REMOTE_CALL(RpcShowprite, show);
    // The owner is passed over, so its own `visible` has to be set by whoever sends the command.
    if (!HasAuthority()) look->visible = show;
}

void Character::CmdFreeze() {
    COMMAND(CmdFreeze);
    RpcFreeze();
}

void Character::RpcFreeze() {
    REMOTE_CALL(RpcFreeze);
    if (!HasAuthority()) HoldBody();
}

// Used on both ends. The owner switches its collider and tells the rest, who come back here
// through RpcSetLobbyCollider; having no authority they send nothing, which ends the round.
void Character::SetLobbyCollider(bool enable) {
    LobbyCollider->SetEnabled(enable);
    if (HasAuthority()) CmdSetLobbyCollider(enable);
}

void Character::CmdSetLobbyCollider(bool enable) {
    COMMAND(CmdSetLobbyCollider, enable);
    RpcSetLobbyCollider(enable);
}

void Character::RpcSetLobbyCollider(bool enable) {
    REMOTE_CALL(RpcSetLobbyCollider, enable);
    if (!HasAuthority()) SetLobbyCollider(enable);
}

void Character::CmdPositionCharacter(Vec3 position) {
    COMMAND(CmdPositionCharacter, position);
    RpcPositionCharacter(position);
}

void Character::RpcPositionCharacter(Vec3 position) {
    REMOTE_CALL(RpcPositionCharacter, position);
    // The owner is left out, or it would be put back to a place it has since moved away from.
    if (!HasAuthority()) PositionCharacter(position, false);
}

void Character::CmdSetScaleX(int scaleX) {
    COMMAND(CmdSetScaleX, scaleX);
    // Only the sign counts: -3 becomes -1, while 0 and 5 become 1.
    movement->flipSpriteX = scaleX < 0 ? -1 : 1;
}

void Character::CmdSetRemoteJetpackState(bool on) {
    COMMAND(CmdSetRemoteJetpackState, on);
    RpcSetRemoteJetpackState(on);
}

void Character::RpcSetRemoteJetpackState(bool on) {
    REMOTE_CALL(RpcSetRemoteJetpackState, on);
    if (!HasAuthority()) items->lastJetpackState = on;
}

Color Character::PlayerColor() const {
    return common->playerColor;
}

}  // namespace brambleton
