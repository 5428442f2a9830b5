#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/net/messages/game_message.h"

/// Which record each id of the game's messages carries, and who may send it. The rows are the messages themselves,
/// each declared once with `MessageRow` and `MESSAGE_FIELDS`.
namespace brambleton::MessageTable {

/// Every id that has a row, in order.
std::vector<MessageId> Ids();

/// The ids that the host relays when some peer sends them.
std::vector<MessageId> HostIds();

/// The ids that a client takes from the host.
std::vector<MessageId> ClientIds();

/// As logs show it: the name of the row, or the number of an id that has none.
std::string Name(MessageId id);

/// A record of that id with every field at its default, whatever its range; null for an id without a row.
std::unique_ptr<GameMessage> Blank(MessageId id);

/// Null for an id that no peer reads. Throws `WireError` for an unsound payload and for a field outside its range.
std::unique_ptr<GameMessage> Read(const ReceivedMessage& message);

/// Empty if the host is to relay this record, which `Read` made for that id, from that sender; else the reason why
/// not. A claim that it grants is used up, as a trap point uses up the death that it is for.
std::string Refusal(MessageId id, const GameMessage& record, const MessageSender& sender);

/// Whether `Refusal` is empty.
bool MayRelay(MessageId id, const GameMessage& record, const MessageSender& sender);

}  // namespace brambleton::MessageTable
