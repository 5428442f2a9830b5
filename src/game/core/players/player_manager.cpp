/*
 * Seats local players and reaches the layers above only through PlayerLinks and events. An
 * arriving player is created in everJoined, given its controller and then entered in playerList; a
 * leaving one is only taken out of playerList, so its object lives on. PlayerLinks::Get is used on
 * both paths, so an implementation has to be installed before players join or leave.
 */
#include "game/core/players/player_manager.h"

#include "engine/system/containers.h"
#include "engine/system/log.h"
#include "game/core/events/player_events.h"
#include "game/core/players/player_links.h"
#include "game/core/rules/settings/game_settings.h"

namespace brambleton {

PlayerManager::PlayerManager() {
    maxPlayers = GameSettings::GetInstance().MaxPlayers;
    playerList.resize(maxPlayers);
}

PlayerManager& PlayerManager::GetInstance() {
    static PlayerManager instance;
    return instance;
}

Player* PlayerManager::AddPlayer(Ref<Controller> control) {
    const int seat = IndexOf(playerList, nullptr);
    if (seat < 0) return nullptr;

    // The seat number is the index plus one: the first player on an empty device finds index 0 and
    // becomes number 1. The controller is connected before the seat is filled and announced, so
    // listeners meet a player that already has it.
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

    // The prompt is dropped after the seat is freed. A number out of range or an empty seat has
    // already returned null, so neither sends an event.
    Unseat(*player);
    PlayerLinks::Get().DropControllerPrompt(number);
    return player;
}

void PlayerManager::ClearAllPlayers() {
    Log::Info("Clearing all players");
    for (Player* player : playerList) {
        if (player) Unseat(*player);
    }
    // Unseat does not touch prompts or the main controller, so they are forgotten here once for
    // the whole device.
    PlayerLinks::Get().ForgetControllers();
}

void PlayerManager::Unseat(Player& player) {
    // The player still holds its seat during this call, but no longer when the event below is
    // sent.
    PlayerLinks::Get().SeatFreed(player);
    playerList[player.Number - 1] = nullptr;
    GameEventManager::SendEvent(LocalPlayerRemovedEvent{&player});
}

std::vector<Player*> PlayerManager::SeatedPlayers() const {
    std::vector<Player*> seated = playerList;
    std::erase(seated, nullptr);
    return seated;
}

// The list's length is the number of seats, not of players, so the empty ones are subtracted: 4
// seats with 3 nulls give 1.
int PlayerManager::NumPlayers() const {
    return Count(playerList) - static_cast<int>(std::ranges::count(playerList, nullptr));
}

void PlayerManager::ClearFirstLogin(bool sendDrivingPlayerRemovedEvent) {
    Log::Info("Clearing first logged in player");
    FirstUserLoggedIn = false;
    if (sendDrivingPlayerRemovedEvent) GameEventManager::SendEvent(DrivingPlayerRemovedEvent{});
}

}  // namespace brambleton
