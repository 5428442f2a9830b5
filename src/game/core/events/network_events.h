#pragma once

#include "engine/net/net_message.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/state/game_mode.h"
#include "game/core/types/animals.h"

/// The session and the treehouse lobby. Player numbers are network numbers.
namespace brambleton {

class Object;

/// Every game message reaches every peer as one of these, the sender's included. Read it with `MessageIn`.
struct NetworkMessageReceivedEvent {
    ReceivedMessage Message;
    const NetMessage* ReadMessage = nullptr;  ///< Null if it could not be read.
};

/// The message that an event carries; null for any other message or event.
///
///     if (auto* placed = MessageIn<MsgPiecePlaced>(event)) Place(*placed);
template <class Msg>
const Msg* MessageIn(const GameEvent& event) {
    const auto* received = event.As<NetworkMessageReceivedEvent>();
    if (!received || !received->ReadMessage || received->ReadMessage->GetId() != Msg::Id) return nullptr;
    return static_cast<const Msg*>(received->ReadMessage);
}

/// The host has made a lobby player for a connection.
struct NetworkPlayerConnectEvent {
    NetConnection* PlayerConnection = nullptr;
    int NetworkNumber = 0;
};

/// The host has removed a player.
struct NetworkPlayerDisconnectEvent {
    int NetworkNumber = 0;
    bool Kicked = false;
};

/// A lobby player has finished initialising.
struct LobbyPlayerCreatedEvent {
    Object* LobbyPlayerObj = nullptr;
};

/// The matchmaker has left its lobby, or given up entering one.
struct LobbyLeftEvent {};

struct LobbyPlayerRemovedEvent {
    int PlayerNumber = 0;
};

struct GamePlayerRemovedEvent {
    int PlayerNetworkNumber = 0;
};

/// The hosted treehouse has finished initialising.
struct NetworkHostLobbyLoadedEvent {};

struct LobbyCursorCreatedEvent {
    Object* LobbyCursorObj = nullptr;
};

/// A character steps into a portal's vote zone, or out of it.
struct CharacterVoteEvent {
    bool IsVoting = false;
    NetId PlayerObjectId = 0;
    NetId CharacterObjectId = 0;
};

struct GameModeSetEvent {
    GameMode Mode{};
};

/// Nothing sends this one yet. The match and the level select listen for it and answer it with
/// `NetworkClientCleanedUpEvent`.
struct NetworkClientDisconnectEvent {
    NetConnection* ConnectionToClient = nullptr;
};

/// The answer to `NetworkClientDisconnectEvent`.
struct NetworkClientCleanedUpEvent {
    NetConnection* ConnectionToClient = nullptr;
};

struct CharacterPickedEvent {
    Animals ChosenCharacter{};
    NetId PlayerObjectId = 0;
    NetId CursorObjectId = 0;
};

}  // namespace brambleton
