/*
 * Finds characters and lobby players for the rest of the controller, and keeps the tally of who
 * has voted to start. The character lookups search the list that EnumerateCharacters builds from
 * the start points, and the player lookups search LobbyPlayers(). A lookup without a match gives
 * null, which callers must test for.
 */
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/system/pending.h"
#include "game/character/character.h"
#include "game/lobby/level_select_controller.h"
#include "game/lobby/lobby_start_point.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"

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

// Builds a new list on every call, in start point order. Empty start points and those without a
// character are skipped, so an index here need not match an index in StartingPoints. Inactive
// children are searched too.
std::vector<Ref<Character>> LevelSelectController::EnumerateCharacters() const {
    std::vector<Ref<Character>> characters;
    for (const Ref<LobbyStartPoint>& point : StartingPoints) {
        if (!point) continue;
        if (Ref<Character> character = point->GetObject().FindInChildren<Character>(Inactive::Include)) {
            characters.push_back(character);
        }
    }
    return characters;
}

Ref<Character> LevelSelectController::GetCharacterFromAnimal(Animals animal) const {
    for (const Ref<Character>& character : EnumerateCharacters()) {
        if (character->CharacterSprite == animal) return character;
    }
    return nullptr;
}

Ref<Character> LevelSelectController::GetCharacterFromNetworkNumber(int playerNetworkNumber) const {
    for (const Ref<Character>& character : EnumerateCharacters()) {
        if (character->networkNumber == playerNetworkNumber) return character;
    }
    return nullptr;
}

Ref<LobbyPlayer> LevelSelectController::FindLobbyPlayer(int networkNumber) const {
    for (const Ref<LobbyPlayer>& player : LobbyPlayers()) {
        if (player->networkNumber == networkNumber) return player;
    }
    return nullptr;
}

Ref<LobbyPlayer> LevelSelectController::GetFirstLocalLobbyPlayer() {
    for (const Ref<LobbyPlayer>& player : LobbyPlayers()) {
        if (player->Initialized() && player->IsLocalPlayer()) return player;
    }
    return nullptr;
}

void LevelSelectController::RefreshCharacterPosition() {
    Pending();
}

// Keeps a voter in readyCountList at most once, and separately counts in forcingStart the votes of
// players local to the host. If two such players vote, forcingStart is 2; one withdrawing leaves 1
// and the timer alone, and the second brings it to 0 and resets forceStartTimer.
void LevelSelectController::OnCharacterVote(LobbyPlayer& lobbyPl, bool voting) {
    const auto counted = std::ranges::find(readyCountList, Ref<LobbyPlayer>(&lobbyPl));
    const bool countsForHost = Net::IsHost() && lobbyPl.IsLocalPlayer();
    if (voting) {
        if (counted == readyCountList.end()) readyCountList.emplace_back(&lobbyPl);
        if (countsForHost) ++forcingStart;
        return;
    }
    if (counted != readyCountList.end()) readyCountList.erase(counted);
    // The decrement runs only for a player local to the host, because && stops early for others. A
    // withdrawal at 0 gives -1, which the next line puts back to 0.
    if (countsForHost && --forcingStart <= 0) {
        forcingStart = 0;
        forceStartTimer = 0;
    }
}

}  // namespace brambleton
