/*
 * Holds the controller's cursor work: a command that asks for a player's cursor, the routines for
 * creating and setting one up, and the smoke effect call, which passes position, color and layer
 * to REMOTE_CALL.
 */
#include "engine/net/net_call.h"
#include "engine/system/pending.h"
#include "game/lobby/level_select_controller.h"

namespace brambleton {

void LevelSelectController::CmdCreateCursorForPlayer(Object* lobbyPlayerObj, bool showCursor) {
    COMMAND(CmdCreateCursorForPlayer, lobbyPlayerObj, showCursor);
    Pending();
}

Routine LevelSelectController::createCursorForPlayer(Ref<Object> /*lobbyPlayerObj*/, bool /*showCursor*/) {
    Pending();
    co_return;
}

Routine LevelSelectController::setupLobbyCursor(Ref<Object> /*lobbyCursorObj*/) {
    Pending();
    co_return;
}

void LevelSelectController::HideCursor(Cursor& /*cursor*/, bool /*sound*/) {
    Pending();
}

void LevelSelectController::RpcMagicSmokePoof(Vec3 position, Color color, int layer) {
    REMOTE_CALL(RpcMagicSmokePoof, position, color, layer);
    Pending();
}

}  // namespace brambleton
