/*
 * Hands out numbered seats to local players and takes them back. playerList has one raw pointer
 * for each seat, null where it is empty, while everJoined owns the objects, so a pointer returned
 * or sent in an event still works after its seat is free. Removing one player and clearing the
 * whole list both go through Unseat, which keeps the presence text, the list and the leaving event
 * in step.
 */
#include "game/core/player_manager.h"

#include "engine/system/containers.h"
#include "engine/system/log.h"
#include "game/character/character.h"
#include "game/core/events/player_events.h"
#include "game/core/rules/game_settings.h"
#include "game/input/controller_disconnect.h"
#include "game/input/controller_monitor.h"
#include "game/net/players/lobby_player.h"
#include "game/platform/rich_presence_manager.h"

namespace brambleton {

PlayerManager::PlayerManager() {
    maxPlayers = GameSettings::GetInstance().MaxPlayers;
    // New entries are null, so the seats start empty. The length has to match maxPlayers, because
    // GetPlayer checks a number against maxPlayers and then indexes the list unchecked.
    playerList.resize(maxPlayers);
}

PlayerManager& PlayerManager::GetInstance() {
    static PlayerManager instance;
    return instance;
}

Player* PlayerManager::AddPlayer(Controller* control) {
    // A negative index means that no entry is null, so the device is full and nothing is created.
    const int seat = IndexOf(playerList, nullptr);
    if (seat < 0) return nullptr;

    // Indexes count from 0 and player numbers from 1. With seats 1 and 3 taken, the search gives
    // index 1 and the new player is number 2. A seat that is taken again gets a new Player, not
    // the one who left.
    Player* player = everJoined.emplace_back(std::make_unique<Player>(seat + 1)).get();
    player->SetUseController(control);
    playerList[seat] = player;
    GameEventManager::SendEvent(LocalPlayerAddedEvent{player});
    return player;
}

Player* PlayerManager::GetPlayer(int number) const {
    if (number >= 1 && number <= maxPlayers) return playerList[number - 1];
    Log::Warning("Chosen player {} is out of range", number);
    return nullptr;
}

Player* PlayerManager::RemovePlayer(int number) {
    Player* player = GetPlayer(number);
    if (!player) return nullptr;

    Unseat(*player);
    ControllerDisconnect::SetPromptForPlayer(number, false);
    return player;
}

void PlayerManager::ClearAllPlayers() {
    Log::Info("Clearing all players");
    // Unseat overwrites entries without changing the list's length, so the walk stays valid while
    // seats are emptied.
    for (Player* player : playerList) {
        if (player) Unseat(*player);
    }
    ControllerMonitor::Instance().ClearAllJoinedControllers();
    ControllerDisconnect::ClearAllPrompts();
}

void PlayerManager::Unseat(Player& player) {
    RichPresenceManager::Instance().SetDefaultPresenceString(&player);
    // The seat is emptied before the event goes out, so a listener that asks for the seated
    // players no longer finds this one. Player 3 clears index 2.
    playerList[player.Number - 1] = nullptr;
    GameEventManager::SendEvent(LocalPlayerRemovedEvent{&player});
}

std::vector<Player*> PlayerManager::SeatedPlayers() const {
    std::vector<Player*> seated = playerList;
    std::erase(seated, nullptr);
    return seated;
}

int PlayerManager::NumPlayers() const {
    return Count(playerList) - static_cast<int>(std::ranges::count(playerList, nullptr));
}

// The lowest seat wins if two players have the same animal. Players without a lobby player or a
// character are passed over, and -1 means no match.
int PlayerManager::GetPlayerLocalNumberForAnimal(Animals animal) const {
    for (const Player* player : SeatedPlayers()) {
        const LobbyPlayer* lobbyPlayer = player->AssociatedLobbyPlayer();
        if (!lobbyPlayer) continue;
        const Character* character = lobbyPlayer->CharacterInstance();
        if (character && character->CharacterSprite == animal) return player->Number;
    }
    return -1;
}

void PlayerManager::ClearFirstLogin(bool sendDrivingPlayerRemovedEvent) {
    Log::Info("Clearing first logged in player");
    FirstUserLoggedIn = false;
    if (sendDrivingPlayerRemovedEvent) GameEventManager::SendEvent(DrivingPlayerRemovedEvent{});
}

}  // namespace brambleton
