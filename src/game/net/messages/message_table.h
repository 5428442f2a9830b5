#pragma once

#include <memory>
#include <vector>

#include "engine/net/net_message.h"

namespace brambleton {

/// What the host knows about the sender of a message.
struct MessageSender {
    bool isHost = false;
    std::vector<int> playerNumbers;  ///< The network numbers of the players on its connection.
    bool inLevel = false;            ///< Whether the session is in a level.
};

/// Which record each id carries, and who may send it.
namespace MessageTable {

/// The ids that the host relays when a client sends them.
std::vector<MessageId> HostIds();

/// The ids that a client takes from the host.
std::vector<MessageId> ClientIds();

/// Null for an id that no peer reads. Throws `WireError` for an unsound payload, and for a game mode that does not
/// exist.
std::unique_ptr<NetMessage> Read(const ReceivedMessage& message);

/// Whether the host is to relay this record, which `Read` made for that id.
bool MayRelay(MessageId id, const NetMessage& record, const MessageSender& sender);

}  // namespace MessageTable
}  // namespace brambleton
