/*
 * Keeps a table that ties each network number to the ids of its lobby player and its game player.
 * A player without an id yet is handed to a routine that waits for it and then adds it again. The
 * table and the number of open waits are synchronised together, and lookups turn the ids into
 * objects on the asking peer, so an entry can exist before its object does there.
 */
#include "game/net/players/network_player_tracker.h"

#include "engine/net/net.h"
#include "engine/net/synced_state.h"
#include "engine/system/log.h"
#include "game/net/messages/session_messages.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {

REGISTER_COMPONENT(NetworkPlayerTracker);

void NetworkPlayerTracker::DescribeSynced(SyncedState& state) {
    state.Add(waitingForIDs, playerInfo);
}

void NetworkPlayerTracker::AddLobbyPlayer(LobbyPlayer& player) {
    if (!HasAuthority()) Log::Warning("Trying to add lobby player from the client");
    if (!player.IsSpawned()) {
        Log::Info("Waiting for netid for lobby player {}", player.networkNumber);
        // The routine calls this method again once the player is spawned, so the message and the
        // entry below wait for a real id.
        StartRoutine(waitForLobbyNetID(&player));
        return;
    }
    Log::Info("Net id added for lobby player");
    Net::SendToAll(MsgNetworkClientConnected());
    // Lobby and game player share one entry: whichever comes first creates it, and the other fills
    // in its own id.
    EntryFor(player.networkNumber).LobbyNetID = player.GetNetId();
}

void NetworkPlayerTracker::AddGamePlayer(GamePlayer& player) {
    if (!HasAuthority()) Log::Warning("Trying to add game player from the client");
    if (!player.IsSpawned()) {
        Log::Info("Waiting for netid for game player {}", player.networkNumber);
        StartRoutine(waitForGameNetID(&player));
        return;
    }
    Log::Info("Net id {} added for game player {}", player.GetNetId(), player.networkNumber);
    EntryFor(player.networkNumber).GameNetID = player.GetNetId();
}

// The player is tested anew each frame, so one that goes away ends the wait. The count is lowered
// in that case too; otherwise WaitingForIDs would stay true for good.
Routine NetworkPlayerTracker::WaitForNetId(Ref<NetComponent> player) {
    ++waitingForIDs;
    while (player && !player->IsSpawned()) co_await NextFrame();
    --waitingForIDs;
}

Routine NetworkPlayerTracker::waitForLobbyNetID(Ref<LobbyPlayer> player) {
    co_await WaitForNetId(player);
    Log::Info("Done waiting for lobby netid, trying to add again");
    if (player) AddLobbyPlayer(*player);
}

Routine NetworkPlayerTracker::waitForGameNetID(Ref<GamePlayer> player) {
    co_await WaitForNetId(player);
    Log::Info("Done waiting for game netid, trying to add again");
    if (player) AddGamePlayer(*player);
}

// Removes the whole entry, which shifts the later ones: of the numbers 1, 2 and 3, removing 2
// moves 3 from index 2 to index 1.
void NetworkPlayerTracker::RemovePlayer(int networkNumber) {
    std::erase_if(playerInfo, [=](const NetPlayerInfo& entry) { return entry.NetworkNumber == networkNumber; });
}

// The entry still counts in NumPlayers and keeps its game id.
void NetworkPlayerTracker::RemoveLobbyPlayer(int networkNumber) {
    if (NetPlayerInfo* entry = FindEntry(networkNumber)) entry->LobbyNetID = 0;
}

void NetworkPlayerTracker::RemoveGamePlayer(int networkNumber) {
    if (NetPlayerInfo* entry = FindEntry(networkNumber)) entry->GameNetID = 0;
}

// Points into the vector, so the result must not be kept across adding or removing an entry.
NetworkPlayerTracker::NetPlayerInfo* NetworkPlayerTracker::FindEntry(int networkNumber) {
    auto entry = std::ranges::find(playerInfo, networkNumber, &NetPlayerInfo::NetworkNumber);
    return entry == playerInfo.end() ? nullptr : &*entry;
}

// The reference holds only until the table next changes; the callers write through it at once.
NetworkPlayerTracker::NetPlayerInfo& NetworkPlayerTracker::EntryFor(int networkNumber) {
    NetPlayerInfo* entry = FindEntry(networkNumber);
    return entry ? *entry : playerInfo.emplace_back(NetPlayerInfo{.NetworkNumber = networkNumber});
}

// Hands out a copy, so changing it does not touch the table.
NetworkPlayerTracker::NetPlayerInfo NetworkPlayerTracker::GetPlayerInfo(int networkNumber) const {
    auto entry = std::ranges::find(playerInfo, networkNumber, &NetPlayerInfo::NetworkNumber);
    return entry == playerInfo.end() ? NetPlayerInfo{.NetworkNumber = networkNumber} : *entry;
}

Ref<LobbyPlayer> NetworkPlayerTracker::GetLobbyPlayer(int networkNumber) const {
    return Net::Find<LobbyPlayer>(GetPlayerInfo(networkNumber).LobbyNetID);
}

Ref<GamePlayer> NetworkPlayerTracker::GetGamePlayer(int networkNumber) const {
    return Net::Find<GamePlayer>(GetPlayerInfo(networkNumber).GameNetID);
}

std::vector<NetId> NetworkPlayerTracker::GetAllGameNetIDs() const {
    std::vector<NetId> ids;
    for (const NetPlayerInfo& entry : playerInfo) ids.push_back(entry.GameNetID);
    return ids;
}

std::vector<Ref<Object>> NetworkPlayerTracker::GetPlayerObjects() const {
    std::vector<Ref<Object>> objects;
    objects.reserve(playerInfo.size());
    for (const NetPlayerInfo& entry : playerInfo) objects.push_back(Net::FindObject(entry.GameNetID));
    return objects;
}

// Entries without an object here are skipped, so positions need not match those of
// GetPlayerInfoByIndex.
std::vector<Ref<GamePlayer>> NetworkPlayerTracker::GetGamePlayers() const {
    std::vector<Ref<GamePlayer>> players;
    for (const NetPlayerInfo& entry : playerInfo) {
        if (Ref<GamePlayer> player = Net::Find<GamePlayer>(entry.GameNetID)) players.push_back(player);
    }
    return players;
}

// With no entries there is nobody to wait for, and the answer is false.
bool NetworkPlayerTracker::WaitingForLobbyPlayerInit() const {
    return std::ranges::any_of(playerInfo, [](const NetPlayerInfo& entry) {
        const LobbyPlayer* player = Net::Find<LobbyPlayer>(entry.LobbyNetID);
        return !player || !player->Initialized();
    });
}

bool NetworkPlayerTracker::WaitingForGamePlayerInit() const {
    const std::vector<Ref<GamePlayer>> players = GetGamePlayers();
    // GetGamePlayers leaves missing players out, so only the sizes reveal them: with 4 entries and
    // 3 players found, the answer is true whatever state those 3 are in.
    return players.size() < playerInfo.size() ||
           std::ranges::any_of(players, [](const GamePlayer* player) { return !player->Initialized(); });
}

// Looks only at players found on this peer, so it is also false when none is there;
// WaitingForGamePlayerInit covers the missing ones.
bool NetworkPlayerTracker::WaitingForSceneInit() const {
    return std::ranges::any_of(
        GetGamePlayers(), [](const GamePlayer* player) { return !player->SceneInitDone || !player->Initialized(); });
}

}  // namespace brambleton
