/*
 * Keeps the lobby players in step with the connections: it creates them as players join, copies
 * their choices into game players when a level loads, and takes them out when a player leaves or a
 * connection drops. Network numbers tie the parts together, from the slot to the tracker, the
 * events and the messages. Removal has two stages: the departure is announced here at once, while
 * the lobby player is only marked with `LobbyManagerManager`, which destroys it later. An entry
 * with a game player is announced through that, and one without through its lobby player.
 */
#include "engine/assets/localization.h"
#include "engine/net/net.h"
#include "engine/net/net_connection.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/stages/treehouse_control.h"
#include "game/core/state/game_state.h"
#include "game/net/lobby_manager.h"
#include "game/net/lobby_manager_manager.h"
#include "game/net/messages/message_ledger.h"
#include "game/net/messages/session_messages.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "game/net/players/network_player_tracker.h"
#include "game/net/players/player_avatar.h"
#include "game/online/matchmaking/matchmaker.h"

namespace brambleton {
namespace {

// Gives null when nothing matches, so callers can use the result as a yes or no. Entries are
// dereferenced on the way, so the list must hold no null.
template <class Predicate>
Ref<LobbyPlayer> FirstOf(const std::vector<Ref<LobbyPlayer>>& players, Predicate matches) {
    auto found = std::ranges::find_if(players, [&](const Ref<LobbyPlayer>& player) { return matches(*player); });
    return found == players.end() ? nullptr : *found;
}

// The lobby player's own pick is enough. Failing that, the pick of the game player tied to its
// local player counts, and a lobby player without a local player has none.
bool HasAnimal(const LobbyPlayer& player) {
    if (player.PickedAnimal != Animals::NONE) return true;
    const GamePlayer* gamePlayer = player.LocalPlayer ? player.LocalPlayer->AssociatedGamePlayer().Get() : nullptr;
    return gamePlayer && gamePlayer->PickedAnimal != Animals::NONE;
}

template <class T>
void DetachAll(Object& holder) {
    for (const Ref<T>& found : holder.FindAllInChildren<T>()) found->GetObject().SetParent(nullptr);
}

}  // namespace

std::vector<Ref<LobbyPlayer>> LobbyManager::GetLobbyPlayers() const {
    std::vector<Ref<LobbyPlayer>> players;
    for (const Ref<NetLobbyMember>& member : Members()) players.push_back(member.As<LobbyPlayer>());
    return players;
}

// Numbers start at one and slots at zero, so number 3 is looked up in slot 2. Zero and negative
// numbers give null without touching the slots.
Ref<LobbyPlayer> LobbyManager::GetLobbyPlayer(int networkNumber) const {
    return networkNumber > 0 ? MemberAt(networkNumber - 1).As<LobbyPlayer>() : nullptr;
}

// An empty id matches nobody; otherwise it would find the first player whose own GSID is empty.
Ref<LobbyPlayer> LobbyManager::GetLobbyPlayerByGSID(std::string_view id) const {
    return FirstOf(GetLobbyPlayers(), [id](const LobbyPlayer& player) { return !id.empty() && player.GSID == id; });
}

// With several local players the first in slot order answers. Without one the result is 0, which
// `GetLobbyPlayer` turns into null.
int LobbyManager::ALocalNetworkNumber() const {
    Ref<LobbyPlayer> local =
        FirstOf(GetLobbyPlayers(), [](const LobbyPlayer& player) { return player.IsLocalPlayer(); });
    return local ? local->networkNumber : 0;
}

bool LobbyManager::IsLocalNetworkNumber(int networkNumber) const {
    Ref<LobbyPlayer> player = GetLobbyPlayer(networkNumber);
    return player && player->IsLocalPlayer();
}

bool LobbyManager::HasPlayersLockedForLoad() const {
    return FirstOf(GetLobbyPlayers(), [](const LobbyPlayer& player) { return player.LockedForLoad; });
}

// A null or already connected player is passed over without a log line.
void LobbyManager::addLobbyPlayerForLocalPlayer(Player* player) {
    if (!player || player->Connected) return;
    if (AddPlayer(player->Number)) {
        Log::Info("Lobby Player added for local player {}", player->Number);
    } else {
        Log::Warning("Problem adding lobby player for local player {}", player->Number);
    }
}

// The number is set before the tracker and the event are told of the player, since the event
// carries it. Slot 0 gives number 1 and colour entry 0, so the colour list must have an entry for
// every slot.
Ref<NetLobbyMember> LobbyManager::CreateLobbyPlayer(NetConnection& connection, int playerId, int slot) {
    Ref<LobbyPlayer> player = NetLobby::CreateLobbyPlayer(connection, playerId, slot).As<LobbyPlayer>();
    player->networkNumber = slot + 1;
    player->PlayerColor = GameSettings::GetInstance().PlayerColors.at(slot);
    PlayerTracker->AddLobbyPlayer(*player);
    GameEventManager::SendEvent(NetworkPlayerConnectEvent{&connection, player->networkNumber});
    return player;
}

// Crossplay is worked out afresh from all the lobby players at each join, and dropped if there is
// no matchmaking lobby to tell.
void LobbyManager::OnPlayerAdded(NetConnection&, int) {
    Log::Info("Server added player");
    const bool isCrossplay = doCrossplatformCheck();
    if (MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby()) lobby->SetLobbyIsCrossplay(isCrossplay);
}

// The first defined platform becomes the reference. Undefined ones ahead of it set none, so
// Undefined, XboxLive, XboxLive is not crossplay. An empty lobby and a single player give false
// too.
bool LobbyManager::doCrossplatformCheck() const {
    SocialPlatform reference = SocialPlatform::Undefined;
    for (const LobbyPlayer* player : GetLobbyPlayers()) {
        if (reference == SocialPlatform::Undefined) reference = player->platform;
        if (player->platform != reference) return true;
    }
    return false;
}

// One refused player takes the whole machine out of the session: the seated players are removed
// and reset, and the abort carries the translated text as its reason.
void LobbyManager::OnAddPlayerFailed() {
    Log::Info("Failed to add player, leaving lobby");
    PlayerManager& players = PlayerManager::GetInstance();
    for (const Player* player : players.SeatedPlayers()) {
        if (Player* removed = players.RemovePlayer(player->Number)) removed->Reset(true);
    }
    LobbyManagerManager::AbortGameInProgressGracefully(Localization::Translate("Network/matchfull"));
}

bool LobbyManager::OnSceneLoadedForPlayer(NetLobbyMember& member, Object& gamePlayerObject) {
    auto& lobbyPlayer = dynamic_cast<LobbyPlayer&>(member);
    // Unlocked before the status is examined, so that a player turned away below does not keep
    // `HasPlayersLockedForLoad` true.
    lobbyPlayer.LockedForLoad = false;
    Log::Info("Scene loaded for player {}", lobbyPlayer.networkNumber);
    // These two states get no game player data: the lobby player is removed and the caller is told
    // false.
    if (lobbyPlayer.PlayerStatus() == LobbyStatus::INACTIVE || lobbyPlayer.PlayerStatus() == LobbyStatus::CURSOR) {
        lobbyPlayer.RemovePlayer();
        return false;
    }

    GamePlayer& gamePlayer = *gamePlayerObject.Find<GamePlayer>();
    gamePlayer.networkNumber = lobbyPlayer.networkNumber;
    gamePlayer.localNumber = lobbyPlayer.localNumber;
    gamePlayer.PickedAnimal = lobbyPlayer.PickedAnimal;
    gamePlayer.characterOutfitsList = lobbyPlayer.characterOutfitsList;
    // Comes after the copying, so that the tracker is handed a game player that already bears its
    // number; `RemoveGamePlayerOfDroppedPeer` later takes it out by that number.
    PlayerTracker->AddGamePlayer(gamePlayer);
    return true;
}

// Outside the treehouse, a machine none of whose own players has an animal reports each of them as
// out of place. A single animal among them is enough to keep them all quiet.
void LobbyManager::OnClientSceneChanged() {
    Log::Info("Lobby Client scene changed");
    std::vector<Ref<LobbyPlayer>> ownPlayers = GetLobbyPlayers();
    std::erase_if(ownPlayers, [](const LobbyPlayer* player) { return !player->IsOwnPlayer(); });
    if (IsInTreehouse() || FirstOf(ownPlayers, HasAnimal)) return;
    for (LobbyPlayer* player : ownPlayers) player->CmdIShouldNotBeHere();
}

void LobbyManager::OnPlayerRemoved(NetConnection& connection, int playerId) {
    Log::Info("Removing player: {} with connection {}", playerId, connection.Id());
    // A departure stops the count-down in the treehouse, whichever player it was.
    if (Ref<ITreehouseControl> treehouse = CurrentTreehouse()) treehouse->StopCountDown();
    Log::Info("Player removed");
    for (const NetPlayer& entry : connection.Players()) {
        if (entry.id != playerId) continue;
        Ref<LobbyPlayer> lobbyPlayer = entry.member.As<LobbyPlayer>();
        if (lobbyPlayer && !entry.gamePlayer) Log::Info("{}", lobbyPlayer->playerName);
        if (lobbyPlayer && IsInOnlineGame()) RemovePlayerFromMPSDCustomField(*lobbyPlayer);
        // Just one branch may run, as each sends its own `NetworkPlayerDisconnectEvent`; both
        // together would announce the same player twice.
        if (entry.gamePlayer) {
            AnnounceGamePlayerLeft(*entry.gamePlayer->Find<GamePlayer>());
        } else if (lobbyPlayer) {
            RemoveLobbyPlayer(*lobbyPlayer);
        }
    }
}

void LobbyManager::OnConnectionDropped(NetConnection& connection) {
    Log::Info("Lobby server disconnect {}", connection.Id());
    Log::Warning("Server disconnect from client.");
    if (!IsInOnlineGame()) return;

    revokePlayerAuthority(connection);
    for (const NetPlayer& entry : connection.Players()) {
        Ref<LobbyPlayer> lobbyPlayer = entry.member.As<LobbyPlayer>();
        if (lobbyPlayer) RemovePlayerFromMPSDCustomField(*lobbyPlayer);
        // Here both halves of a player go. The lobby player is marked directly and not through
        // `RemoveLobbyPlayer`, because that would send a second disconnect event beside the one
        // from `AnnounceGamePlayerLeft`.
        if (entry.gamePlayer) {
            if (lobbyPlayer) LobbyManagerManager::Instance().MarkLobbyPlayerToRemove(*lobbyPlayer);
            RemoveGamePlayerOfDroppedPeer(*entry.gamePlayer);
        } else if (lobbyPlayer) {
            RemoveLobbyPlayer(*lobbyPlayer);
        }
    }
    Matchmaker::CurrentMatchmakingLobby()->SetPlayerCount(PlayerTracker->NumPlayers());
    Log::Info("Steam players set to {}", PlayerTracker->NumPlayers());
}

void LobbyManager::RemoveGamePlayerOfDroppedPeer(Object& gamePlayerObject) {
    const GamePlayer& player = *gamePlayerObject.Find<GamePlayer>();
    PlayerTracker->RemovePlayer(player.networkNumber);
    AnnounceGamePlayerLeft(player);
    // Must stay last, since the two calls before it still read the game player.
    gamePlayerObject.Destroy();
}

// The ledger hears of it first, then the peers by message, then the listeners on this machine by
// event. The event also carries `WasKicked`, which the message leaves out.
void LobbyManager::AnnounceGamePlayerLeft(const GamePlayer& player) {
    MessageLedger::Instance().PlayerLeft(player.networkNumber);
    MsgNetworkClientDisconnected message;
    message.PlayerNetworkNumber = player.networkNumber;
    Net::SendToAll(message);
    GameEventManager::SendEvent(NetworkPlayerDisconnectEvent{player.networkNumber, player.WasKicked});
    RemovePlayerFromKickTracker(player.networkNumber);
}

// Marking destroys nothing yet, so the number and the kick flag can still be read afterwards.
// Unlike `AnnounceGamePlayerLeft`, this sends no message to the peers and does not tell the
// ledger.
void LobbyManager::RemoveLobbyPlayer(LobbyPlayer& player) {
    LobbyManagerManager::Instance().MarkLobbyPlayerToRemove(player);
    GameEventManager::SendEvent(NetworkPlayerDisconnectEvent{player.networkNumber, player.WasKicked});
    RemovePlayerFromKickTracker(player.networkNumber);
}

void LobbyManager::revokePlayerAuthority(NetConnection& connection) {
    for (Object* owned : connection.OwnedObjects()) Net::SetOwner(*owned, nullptr);
}

// Writes the player's name, ids and number to the log, for players outside XboxLive who have a
// GSID.
void LobbyManager::RemovePlayerFromMPSDCustomField(const LobbyPlayer& player) {
    if (player.platform == SocialPlatform::XboxLive || player.GSID.empty()) return;
    Log::Info("Player removed{}Host Player ID{}Host Player NetID{}Host Player NetWork Number{}", player.playerName,
              player.GSID, player.GetNetId(), player.networkNumber);
}

void LobbyManager::ReleaseLocalPlayers() {
    if (Net::IsConnected()) {
        Log::Info("Disconnecting all local players from game");
        std::vector<Ref<LobbyPlayer>> players = GetLobbyPlayers();
        // The list is a copy, so removals cannot disturb the loop over it. The highest id goes
        // first: 0, 1 and 2 leave as 2, 1, 0.
        std::ranges::sort(players, std::greater(), [](const LobbyPlayer* player) { return player->PlayerId(); });
        for (const Ref<LobbyPlayer>& player : players) {
            if (!player->IsOwnPlayer()) continue;
            // Set before the removal, since `OnSceneLoadedForPlayer` gives an inactive player no
            // game player.
            player->SetPlayerStatus(LobbyStatus::INACTIVE);
            player->RemovePlayer();
        }
    }

    // Done with or without a connection: characters and cursors come out from under the game
    // state, and then the seated players let go of them. The players are not unseated here.
    DetachAll<PlayerCharacter>(GameState::GetInstance().GetObject());
    DetachAll<PlayerCursor>(GameState::GetInstance().GetObject());
    for (Player* player : PlayerManager::GetInstance().SeatedPlayers()) {
        player->SetPlayerCharacter(nullptr);
        player->SetPlayerCursor(nullptr);
    }
}

}  // namespace brambleton
