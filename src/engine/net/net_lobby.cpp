/*
 * Seats the players of a session in a fixed number of slots and makes and destroys their objects.
 * A peer only sends requests to add or remove a player; the host's side then changes the slots and
 * the player list of the connection. A new object is first tied to its connection and player id,
 * then spawned. The session depends on the current lobby and is stopped when that one is
 * destroyed.
 */
#include "engine/net/net_lobby.h"

#include "engine/net/net_object.h"
#include "engine/net/session/net_session.h"
#include "engine/scene/scene.h"

namespace brambleton {
namespace {

Ref<NetLobby> current;

// Searches only players that still have an object, so an id is free again once its objects are
// being destroyed.
std::optional<NetPlayer> FindPlayer(const NetConnection& connection, int playerId) {
    for (const NetPlayer& player : connection.Players()) {
        if (player.id == playerId) return player;
    }
    return std::nullopt;
}

void DestroyObjectsOf(const NetPlayer& player) {
    if (player.gamePlayer) player.gamePlayer->Destroy();
    if (player.member) player.member->GetObject().Destroy();
}

}  // namespace

REGISTER_COMPONENT(NetLobby);

Ref<NetLobby> NetLobby::Current() {
    return current;
}

void NetLobby::Describe(Fields& fields) {
    fields.Optional("lobbyScene", lobbyScene);
    fields.Required("lobbyPlayerTemplate", lobbyPlayerTemplate);
    fields.Required("gamePlayerTemplate", gamePlayerTemplate);
}

void NetLobby::OnCreate() {
    // A duplicate leaves before it becomes current, so its own `OnDestroy` returns early and the
    // running session goes on.
    if (current) return GetObject().Destroy();
    current = this;
    GetObject().KeepAcrossScenes();
}

void NetLobby::OnDestroy() {
    if (current.Get() != this) return;
    current = nullptr;
    Net::Stop();
}

Ref<NetLobbyMember> NetLobby::MemberAt(int slot) const {
    if (!IsValidIndex(slots, slot) || !slots[slot] || slots[slot]->GetObject().IsBeingDestroyed()) return nullptr;
    return slots[slot];
}

std::vector<Ref<NetLobbyMember>> NetLobby::Members() const {
    std::vector<Ref<NetLobbyMember>> members;
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (Ref<NetLobbyMember> member = MemberAt(slot)) members.push_back(member);
    }
    return members;
}

bool NetLobby::AddPlayer(int playerId) {
    // Ids are unique per peer only: a player 0 on another peer does not block player 0 here.
    const auto hasId = [&](const NetLobbyMember* member) {
        return member->IsOwnPlayer() && member->PlayerId() == playerId;
    };
    if (!Net::IsConnected() || playerId < 0 || std::ranges::any_of(Members(), hasId)) return false;
    NetSession::Client()->Send(EncodeFrame(FrameId::AddPlayer, playerId));
    return true;
}

void NetLobby::RemovePlayer(int playerId) {
    if (Net::IsConnected()) NetSession::Client()->Send(EncodeFrame(FrameId::RemovePlayer, playerId));
}

void NetLobby::DestroyPlayersOf(NetConnection& connection) {
    // The list is emptied before the first object is destroyed, so the connection already shows no
    // players by then.
    for (const NetPlayer& player : std::exchange(connection.players, {})) DestroyObjectsOf(player);
}

Ref<NetLobbyMember> NetLobby::CreateLobbyPlayer(NetConnection&, int, int) {
    return lobbyPlayerTemplate.Instantiate();
}

bool NetLobby::IsInLobbyScene() const {
    return Scene::Name() == lobbyScene;
}

bool NetLobby::SeatPlayer(NetConnection& connection, int playerId) {
    // A bad id breaks the protocol and throws, whereas a full lobby is an ordinary case and
    // returns false.
    if (playerId < 0 || FindPlayer(connection, playerId)) throw WireError("it asks for a player id that is not free");
    // Tests for null only, so a member that is still being destroyed holds its slot, although
    // `MemberAt` already reports it as empty.
    const auto free = std::ranges::find_if(slots, [](const Ref<NetLobbyMember>& member) { return !member; });
    if (free == slots.end()) return false;

    const int slot = static_cast<int>(free - slots.begin());
    const Ref<NetLobbyMember> member = CreateLobbyPlayer(connection, playerId, slot);
    if (!member) return false;
    member->slot = slot;
    slots[slot] = member;
    // Drops entries without objects first, so that a reused id does not appear twice in the list.
    connection.players = connection.Players();
    connection.players.push_back({playerId, member, nullptr});

    NetObject::Of(member->GetObject()).MakePlayerOf(connection, playerId);
    Net::Spawn(member->GetObject());
    OnPlayerAdded(connection, playerId);
    return true;
}

// An unknown id is ignored. The entry stays in the list, but `NetConnection::Players` leaves it
// out once its objects are being destroyed.
void NetLobby::TakeOutPlayer(NetConnection& connection, int playerId) {
    const std::optional<NetPlayer> player = FindPlayer(connection, playerId);
    if (!player) return;
    Guard(this, "Removing a player", [&] { OnPlayerRemoved(connection, playerId); });
    DestroyObjectsOf(*player);
}

void NetLobby::MakeGamePlayers(NetConnection& connection) {
    for (const NetPlayer& player : connection.Players()) {
        // Skips players that have a game player, so a repeated call makes only the missing ones.
        if (player.gamePlayer || !player.Current()) continue;
        const Ref<Object> gamePlayer = gamePlayerTemplate.Instantiate();
        NetObject::Of(*gamePlayer).MakePlayerOf(connection, player.id);
        if (!OnSceneLoadedForPlayer(*player.member, *gamePlayer)) {
            gamePlayer->Destroy();
            continue;
        }
        // `player` belongs to a copy of the list, so the stored entry is found by its member. It
        // is filled in before the spawn, so that `NetPlayer::Current` already answers with the
        // game player.
        for (NetPlayer& entry : connection.players) {
            if (entry.member == player.member) entry.gamePlayer = gamePlayer;
        }
        Net::Spawn(*gamePlayer);
    }
}

void NetLobby::DestroyGamePlayers() {
    for (NetConnection* connection : Net::Connections()) {
        // Walks the stored list, not the copy from `Players`, because the references themselves
        // must be cleared; `Current` then falls back to the lobby player.
        for (NetPlayer& player : connection->players) {
            if (Object* gamePlayer = std::exchange(player.gamePlayer, nullptr)) gamePlayer->Destroy();
        }
    }
}

}  // namespace brambleton
