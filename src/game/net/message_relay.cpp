#include "game/net/message_relay.h"

#include "engine/net/net.h"
#include "engine/net/net_connection.h"
#include "engine/system/log.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/message_table.h"
#include "game/net/messages/net_msg_types.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"

namespace brambleton::MessageRelay {
namespace {

MessageSender Identify(const NetConnection& connection) {
    MessageSender sender{.isHost = connection.IsLocal(), .inLevel = !LobbyManager::IsInTreehouse()};
    for (const NetPlayer& entry : connection.Players()) {
        if (Ref<SessionPlayer> player = entry.Current()->Find<SessionPlayer>()) {
            sender.playerNumbers.push_back(player->networkNumber);
        }
    }
    return sender;
}

void distributeServerMessage(const ReceivedMessage& message) {
    const std::unique_ptr<NetMessage> record = MessageTable::Read(message);
    if (MessageTable::MayRelay(message.id, *record, Identify(*message.sender))) {
        Net::SendToAll(message.id, *record);
    } else {
        Log::Warning("[Net] Connection {} may not send this {} - {}", message.sender->Id(), message.id,
                     NetMsgTypes::GetMessageName(message.id));
    }
}

void distributeMessage(const ReceivedMessage& message) {
    const std::unique_ptr<NetMessage> record = MessageTable::Read(message);
    GameEventManager::SendEvent(NetworkMessageReceivedEvent{message, record.get()});
}

}  // namespace

void Install() {
    for (MessageId id : MessageTable::HostIds()) Net::HandleOnHost(id, distributeServerMessage);
    for (MessageId id : MessageTable::ClientIds()) Net::HandleOnClient(id, distributeMessage);
}

}  // namespace brambleton::MessageRelay
