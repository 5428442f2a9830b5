#pragma once

#include <vector>

#include "engine/net/net_component.h"
#include "engine/net/wire/net_reader.h"
#include "engine/net/wire/net_writer.h"

namespace brambleton {

class GamePlayer;
class LobbyPlayer;

/// Tells every peer which lobby player and which game player go with a network number. The host fills it.
class NetworkPlayerTracker : public NetComponent {
public:
    /// An id of 0 means that there is no such object.
    struct NetPlayerInfo {
        NetId LobbyNetID = 0;
        NetId GameNetID = 0;
        int NetworkNumber = 0;

        WIRE_FIELDS(LobbyNetID, GameNetID, NetworkNumber);
    };

    /// A player that is not spawned yet is entered as soon as it is; `WaitingForIDs` holds until then.
    void AddLobbyPlayer(LobbyPlayer& player);
    void AddGamePlayer(GamePlayer& player);

    void RemovePlayer(int networkNumber);

    /// These two keep the entry.
    void RemoveLobbyPlayer(int networkNumber);
    void RemoveGamePlayer(int networkNumber);

    int NumPlayers() const { return static_cast<int>(playerInfo.size()); }

    /// An entry without ids for an unknown number.
    NetPlayerInfo GetPlayerInfo(int networkNumber) const;
    NetPlayerInfo GetPlayerInfoByIndex(int index) const { return playerInfo.at(index); }

    Ref<LobbyPlayer> GetLobbyPlayer(int networkNumber) const;
    Ref<GamePlayer> GetGamePlayer(int networkNumber) const;

    /// These two have one item for each entry: 0, or empty, where there is no game player.
    std::vector<NetId> GetAllGameNetIDs() const;
    std::vector<Ref<Object>> GetPlayerObjects() const;

    /// The game players that exist on this peer, in the order of the entries.
    std::vector<Ref<GamePlayer>> GetGamePlayers() const;

    bool WaitingForIDs() const { return waitingForIDs > 0; }

    /// A missing player is waited for.
    bool WaitingForLobbyPlayerInit() const;
    bool WaitingForGamePlayerInit() const;

    /// A missing player is not.
    bool WaitingForSceneInit() const;

private:
    void DescribeSynced(SyncedState& state) override;

    NetPlayerInfo& EntryFor(int networkNumber);
    NetPlayerInfo* FindEntry(int networkNumber);
    Routine WaitForNetId(Ref<NetComponent> player);
    Routine waitForLobbyNetID(Ref<LobbyPlayer> player);
    Routine waitForGameNetID(Ref<GamePlayer> player);

    int waitingForIDs = 0;
    std::vector<NetPlayerInfo> playerInfo;
};

}  // namespace brambleton
