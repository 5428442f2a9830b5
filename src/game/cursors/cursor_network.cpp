/*
 * Carries the cursor's state and commands between its owner and its copies. Nearly every Cmd
 * method hands on to an Rpc method of like name, whose test of HasAuthority picks the copies that
 * act. The two that find a player or a controller act on the owner; the rest act on the other
 * copies. Plain fields travel by way of DescribeSynced instead.
 */
#include "engine/net/net_call.h"
#include "engine/net/synced_state.h"
#include "engine/system/log.h"
#include "engine/system/text/enum_names.h"
#include "game/core/events/piece_events.h"
#include "game/core/players/player_manager.h"
#include "game/cursors/cursor.h"
#include "game/input/controller.h"
#include "game/net/command_refusal.h"

namespace brambleton {

void Cursor::DescribeSynced(SyncedState& state) {
    state.Add(networkNumber, localNumber, FindPlayerOnSpawn, FindControllerOnSpawn, WaitingForInventory);
    state.Add(disabled, paused, scoreboard, frozen, cursorColor, cursorAnimal);
}

void Cursor::AnnounceToOwner() {
    // The player is asked for before the controller, because RpcGetLocalController prefers the
    // LocalPlayer that RpcFindLocalPlayer sets.
    if (FindPlayerOnSpawn) {
        Log::Info("{} Finding player {}", GetObject().Name(), localNumber);
        CmdSetLocalPlayerID(localNumber);
    }
    if (FindControllerOnSpawn) {
        Log::Info("{} Finding controller {}", GetObject().Name(), localNumber);
        CmdGetLocalController(localNumber);
    }
    GameEventManager::SendEvent(NetworkCursorSpawnedEvent{this});
}

void Cursor::CmdSetLocalPlayerID(int number) {
    COMMAND(CmdSetLocalPlayerID, number);
    // A refused number leaves `localNumber` untouched and reaches no owner.
    if (!CheckSeat("Cursor:CmdSetLocalPlayerID", fmt::format("Cursor {}", GetNetId()), number)) return;
    localNumber = number;
    RpcFindLocalPlayer(number);
}

void Cursor::RpcFindLocalPlayer(int number) {
    REMOTE_CALL(RpcFindLocalPlayer, number);
    // Number 0 stands for no player here and leaves LocalPlayer as it was. Any other number
    // replaces it, even with null if nobody is found.
    if (!HasAuthority() || number == 0) return;
    LocalPlayer = PlayerManager::GetInstance().GetPlayer(number);
    if (LocalPlayer) LocalPlayer->SetPlayerCursor(this);
}

void Cursor::CmdGetLocalController(int number) {
    COMMAND(CmdGetLocalController, number);
    if (!CheckSeat("Cursor:CmdGetLocalController", fmt::format("Cursor {}", GetNetId()), number)) return;
    RpcGetLocalController(number);
}

void Cursor::RpcGetLocalController(int number) {
    REMOTE_CALL(RpcGetLocalController, number);
    if (!HasAuthority()) return;

    const Player* player = LocalPlayer;
    // Serves a cursor that was told to find a controller but not a player: the number is looked up
    // without setting LocalPlayer.
    if (!player && number != 0) player = PlayerManager::GetInstance().GetPlayer(number);
    if (!player || !player->UseController()) return;
    // Both calls are needed: this one makes the events arrive, the next only sets the glyphs.
    player->UseController()->AddReceiver(this);
    InitControllerButtons(player->UseController());
}

void Cursor::CmdSetWaitingForInventory(bool waiting) {
    COMMAND(CmdSetWaitingForInventory, waiting);
    // Needs no Rpc, as the field is part of the synchronised state.
    WaitingForInventory = waiting;
}

// The owner has done each of the following already; they bring the other copies into line.

void Cursor::CmdSetSprites(Animals animal) {
    COMMAND(CmdSetSprites, animal);
    // The value comes as a bare number from the caller, so one that names no animal is dropped
    // before it reaches the copies.
    if (IsDeclared(animal)) RpcSetSprites(animal);
}

void Cursor::RpcSetSprites(Animals animal) {
    REMOTE_CALL(RpcSetSprites, animal);
    // Without this test the owner would run SetSprites again, which sends CmdSetSprites through
    // UpdateLayerOrder, and the two would call each other without end.
    if (!HasAuthority()) SetSprites(animal);
}

void Cursor::CmdDisable(bool sound, bool showNotebookSprite) {
    COMMAND(CmdDisable, sound, showNotebookSprite);
    RpcDisable(sound, showNotebookSprite);
}

void Cursor::RpcDisable(bool sound, bool showNotebookSprite) {
    REMOTE_CALL(RpcDisable, sound, showNotebookSprite);
    if (!HasAuthority()) Disable(sound, showNotebookSprite);
}

void Cursor::CmdEnable() {
    COMMAND(CmdEnable);
    RpcEnable();
}

void Cursor::RpcEnable() {
    REMOTE_CALL(RpcEnable);
    // Enable is virtual, so the copy of a PartyCursor also makes its puff of smoke.
    if (!HasAuthority()) Enable();
}

void Cursor::CmdFreeze() {
    COMMAND(CmdFreeze);
    RpcFreeze();
}

void Cursor::RpcFreeze() {
    REMOTE_CALL(RpcFreeze);
    if (!HasAuthority()) Freeze();
}

void Cursor::CmdUnfreeze() {
    COMMAND(CmdUnfreeze);
    RpcUnfreeze();
}

void Cursor::RpcUnfreeze() {
    REMOTE_CALL(RpcUnfreeze);
    if (!HasAuthority()) Unfreeze();
}

void Cursor::CmdPause() {
    COMMAND(CmdPause);
    RpcPause();
}

void Cursor::RpcPause() {
    REMOTE_CALL(RpcPause);
    // Brings over the look alone; the `paused` flag itself arrives with the synchronised state.
    if (!HasAuthority()) Pause();
}

void Cursor::CmdUnpause() {
    COMMAND(CmdUnpause);
    RpcUnpause();
}

void Cursor::RpcUnpause() {
    REMOTE_CALL(RpcUnpause);
    if (!HasAuthority()) Unpause();
}

void Cursor::CmdHide() {
    COMMAND(CmdHide);
    RpcHide();
}

void Cursor::RpcHide() {
    REMOTE_CALL(RpcHide);
    if (!HasAuthority()) Hide();
}

}  // namespace brambleton
