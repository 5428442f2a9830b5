#include "engine/net/net_call.h"
#include "engine/system/pending.h"
#include "game/lobby/level_select_controller.h"

namespace brambleton {

bool LevelSelectController::IsCharacterTaken(Animals /*animal*/) const {
    Pending();
    return false;
}

void LevelSelectController::RpcPlayerPickedCharacter(int playerNumber, Animals animal, Color color, bool hotseat) {
    REMOTE_CALL(RpcPlayerPickedCharacter, playerNumber, animal, color, hotseat);
    Pending();
}

void LevelSelectController::ResetCharacter(Object* characterObj, Object* lobbyPlObj) {
    RpcResetCharacter(characterObj, lobbyPlObj);
}

void LevelSelectController::RpcResetCharacter(Object* characterObj, Object* lobbyPlObj) {
    REMOTE_CALL(RpcResetCharacter, characterObj, lobbyPlObj);
    Pending();
}

std::vector<Ref<Character>> LevelSelectController::EnumerateCharacters() const {
    Pending();
    return {};
}

Ref<Character> LevelSelectController::GetCharacterFromAnimal(Animals /*animal*/) const {
    Pending();
    return nullptr;
}

Ref<Character> LevelSelectController::GetCharacterFromNetworkNumber(int /*playerNetworkNumber*/) const {
    Pending();
    return nullptr;
}

Ref<LobbyPlayer> LevelSelectController::FindLobbyPlayer(int /*networkNumber*/) const {
    Pending();
    return nullptr;
}

Ref<LobbyPlayer> LevelSelectController::GetFirstLocalLobbyPlayer() {
    Pending();
    return nullptr;
}

void LevelSelectController::RefreshCharacterPosition() {
    Pending();
}

void LevelSelectController::OnCharacterVote(LobbyPlayer& /*lobbyPl*/, bool /*voting*/) {
    Pending();
}

}  // namespace brambleton
