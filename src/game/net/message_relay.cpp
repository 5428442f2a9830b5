/*
 * Carries game messages through the host to the peers. On the host the sender is identified from
 * its connection, the record is read and judged against that, and what passes goes to everyone. On
 * a client the record is read without judging a sender and raised as an event. Both ways share
 * `ReadOrRefuse`, so a bad record ends as a log line and reaches no listener.
 */
#include "game/net/message_relay.h"

#include "engine/net/net.h"
#include "engine/net/net_connection.h"
#include "engine/system/log.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/message_ledger.h"
#include "game/net/messages/message_table.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"

namespace brambleton::MessageRelay {
namespace {

// Built from what the host holds about the connection and not from the message, so that the
// message's claims can be measured against it.
MessageSender Identify(const NetConnection& connection) {
    MessageSender sender{
        .isHost = connection.IsLocal(), .connection = connection.Id(), .inLevel = !LobbyManager::IsInTreehouse()};
    for (const NetPlayer& entry : connection.Players()) {
        const Ref<SessionPlayer> player = entry.Current()->Find<SessionPlayer>();
        if (!player) continue;
        sender.playerNumbers.push_back(player->networkNumber);
        const Ref<Object> character = Net::FindObject(player->characterNetID);
        // A player whose character is missing or owned by another connection still counts in
        // `playerNumbers`, but may not speak for the character.
        if (character && Net::OwnerOf(*character).Get() == &connection) {
            sender.characterNumbers.push_back(player->networkNumber);
        }
    }
    return sender;
}

/// Null, after logging why, for a record that is not to be passed on.
std::unique_ptr<GameMessage> ReadOrRefuse(const ReceivedMessage& message, const MessageSender* sender) {
    std::string refusal;
    std::unique_ptr<GameMessage> record;
    try {
        record = MessageTable::Read(message);
        if (!record) refusal = "no peer reads it";
    } catch (const WireError& error) {
        refusal = error.what();
    }
    // Needs a record that was read and a sender, which only the host's handler passes in. An empty
    // text means that it may pass.
    if (record && sender) refusal = MessageTable::Refusal(message.id, *record, *sender);
    if (refusal.empty()) return record;

    const std::string from = sender ? fmt::format("connection {}", sender->connection) : "the host";
    Log::Warning("[Net] Dropped {} from {}: {}", MessageTable::Name(message.id), from, refusal);
    return nullptr;
}

void distributeServerMessage(const ReceivedMessage& message) {
    const MessageSender sender = Identify(*message.sender);
    if (const std::unique_ptr<GameMessage> record = ReadOrRefuse(message, &sender)) {
        // Sends the record as it was read and checked, not the message as it arrived.
        Net::SendToAll(message.id, *record);
    }
}

void distributeMessage(const ReceivedMessage& message) {
    if (const std::unique_ptr<GameMessage> record = ReadOrRefuse(message, nullptr)) {
        GameEventManager::SendEvent(NetworkMessageReceivedEvent{message, record.get()});
    }
}

}  // namespace

void Install() {
    // Emptied before the handlers go in, so that nothing noted earlier counts in the new session.
    MessageLedger::Instance().Clear();
    for (MessageId id : MessageTable::Ids()) Net::HandleOnHost(id, distributeServerMessage);
    for (MessageId id : MessageTable::ClientIds()) Net::HandleOnClient(id, distributeMessage);
}

}  // namespace brambleton::MessageRelay
