/*
 * Gives a joined player a lobby cursor and takes it off the screen again. One routine, started by
 * a command, waits for the lobby player's numbers, builds the cursor, spawns it on the network and
 * then assigns it to the player. The other waits until a cursor knows its lobby player, then sets
 * its bounds, the player's sign, the smoke and the camera target. Both run over several frames, so
 * they hold Refs and check them again after waiting.
 */
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/render/sprite.h"
#include "engine/scene/objects/layers.h"
#include "engine/system/log.h"
#include "game/core/players/player.h"
#include "game/core/players/player_manager.h"
#include "game/input/controller.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/players/lobby_cursor.h"
#include "game/lobby/players/player_join_indicator.h"
#include "game/net/players/lobby_player.h"
#include "game/stage/camera/zoom_camera.h"

namespace brambleton {
namespace {

/// A copy of the treehouse's smoke, tinted; its sprite is a child.
void Puff(const Template<>& smoke, Vec3 position, Color color, int layer) {
    if (!smoke) return;
    Ref<Object> puff = smoke.Instantiate({.position = position, .rotation = Quat(1, 0, 0, 0)});
    if (Ref<Sprite> sprite = puff->FindInChildren<Sprite>()) sprite->color = color;
    puff->SetLayerRecursively(layer);
}

}  // namespace

void LevelSelectController::CmdCreateCursorForPlayer(Object* lobbyPlayerObj, bool showCursor) {
    COMMAND(CmdCreateCursorForPlayer, lobbyPlayerObj, showCursor);
    StartRoutine(createCursorForPlayer(lobbyPlayerObj, showCursor));
}

Routine LevelSelectController::createCursorForPlayer(Ref<Object> lobbyPlayerObj, bool showCursor) {
    if (!lobbyPlayerObj) {
        Log::Warning("Lobby player with netid  hasn't spawned yet.");
        co_return;
    }
    Ref<LobbyPlayer> lobbyPl;
    // A local number of 0 means that the player has not been given its numbers yet; the cursor
    // copies them below, so it must not be built before.
    while (!(lobbyPl = lobbyPlayerObj->Find<LobbyPlayer>()) || lobbyPl->localNumber == 0) {
        co_await NextFrame();
        // The player may have left during that frame, which would leave nothing to search.
        if (!lobbyPlayerObj) co_return;
    }

    // Network numbers start at 1 and the list at 0, so player 1 gets spawn point 0.
    Object* spawnPoint = CursorSpawnPointAt(lobbyPl->networkNumber - 1);
    if (!spawnPoint || !CursorTemplate) co_return;
    Ref<LobbyCursor> cursor =
        CursorTemplate.Instantiate({.position = spawnPoint->Position(), .rotation = Quat(1, 0, 0, 0)});
    cursor->networkNumber = lobbyPl->networkNumber;
    cursor->localNumber = lobbyPl->localNumber;
    cursor->SetColor(lobbyPl->PlayerColor);
    if (CursorBounds) cursor->SetBounds(*CursorBounds);
    if (MainCamera) cursor->UseCamera = MainCamera->useCamera;
    if (showCursor) {
        lobbyPl->SetPlayerStatus(LobbyPlayer::Status::CURSOR);
    } else {
        // A hidden cursor is still spawned and assigned, ready to be enabled later; the player's
        // status stays as it was.
        cursor->Disable(false, false);
    }

    Net::Spawn(cursor->GetObject(), lobbyPl->PlayerConnection());
    Audio::Post("UI_Lobby_Cursor_Creation_Poof", GetObject());
    while (cursor && !cursor->IsSpawned()) co_await NextFrame();
    // The wait also ends when the cursor is destroyed, and the player may have gone meanwhile.
    if (!cursor || !lobbyPl) co_return;

    // Comes after the wait because the cursor's object is passed over the network, which needs it
    // to be spawned.
    lobbyPl->CmdAssignCursor(&cursor->GetObject(), lobbyPl->networkNumber, lobbyPl->localNumber);
    Log::Info("Spawning lobby cursor");
    if (lobbyPl->IsLocalPlayer() && lobbyPl->LocalPlayer && lobbyPl->LocalPlayer->UseController()) {
        cursor->SetLocalController(lobbyPl->LocalPlayer->UseController());
    }
}

Routine LevelSelectController::setupLobbyCursor(Ref<Object> lobbyCursorObj) {
    Ref<LobbyCursor> cursor;
    // Looks the cursor up anew each frame, until both it and its lobby player are there. If the
    // object goes, the lookup gives null and the check inside ends the routine.
    while (!(cursor = lobbyCursorObj ? lobbyCursorObj->Find<LobbyCursor>() : nullptr) ||
           !cursor->AssociatedLobbyPlayer) {
        if (!lobbyCursorObj) co_return;
        co_await NextFrame();
    }
    Ref<LobbyPlayer> lobbyPl = cursor->AssociatedLobbyPlayer;
    if (CursorBounds) cursor->SetBounds(*CursorBounds);
    if (Object* spawnPoint = CursorSpawnPointAt(lobbyPl->networkNumber - 1)) {
        Puff(magicSmoke, spawnPoint->Position(), lobbyPl->PlayerColor, Layers::Index("LobbyCursors"));
    }
    if (Ref<playerJoinIndicator> indicator = IndicatorAt(cursor->networkNumber - 1)) {
        indicator->setTintColor(lobbyPl->PlayerColor);
        const LobbyPlayer::Status status = lobbyPl->PlayerStatus();
        // A player in another status, such as one who already holds an animal, keeps the sign as
        // it is.
        if (status == LobbyPlayer::Status::INACTIVE || status == LobbyPlayer::Status::CURSOR) {
            indicator->ChooseCharacterEnabled();
        }
    }
    // The action may run later than this routine, so it captures Refs and tests them first. Only
    // the player's own peer links the cursor to a Player and a camera.
    lobbyPl->RunAfterInitialized([this, cursor, lobbyPl] {
        if (!cursor || !lobbyPl || !lobbyPl->IsLocalPlayer()) return;
        cursor->LocalPlayer = PlayerManager::GetInstance().GetPlayer(cursor->localNumber);
        if (MainCamera) cursor->UseCamera = MainCamera->useCamera;
        if (cursor->LocalPlayer) cursor->LocalPlayer->SetPlayerCursor(cursor);
    });
    if (MainCamera) MainCamera->AddTarget(*cursor);
}

void LevelSelectController::HideCursor(Cursor& cursor, bool sound) {
    if (MainCamera) {
        // Undoes the AddTarget of setupLobbyCursor, so that the camera stops framing a cursor that
        // is no longer shown.
        MainCamera->RemoveTarget(cursor);
        MainCamera->unitBuffer = true;
        MainCamera->SetFrameSizes(CameraHeight);
    }
    cursor.Disable(sound, false);
}

void LevelSelectController::RpcMagicSmokePoof(Vec3 position, Color color, int layer) {
    REMOTE_CALL(RpcMagicSmokePoof, position, color, layer);
    // The layer comes over the network; one outside 0 to Total - 1 drops the whole call, sound
    // included.
    if (layer < 0 || layer >= Layers::Total) return;
    Puff(magicSmoke, position, color, layer);
    Audio::Post("UI_Lobby_Cursor_Disappear_Poof", GetObject());
}

}  // namespace brambleton
