#include "game/net/messages/game_message.h"

#include <fmt/format.h>

#include "engine/system/containers.h"

namespace brambleton {

void MessageCheck::Refuse(const std::string& why) {
    throw WireError(why);
}

void MessageFields::RefuseUndeclared(long long value) {
    MessageCheck::Refuse(fmt::format("{} is no value of its kind", value));
}

void MessageFields::RefuseInfinite() {
    MessageCheck::Refuse("a number is not finite");
}

void FieldRules::OfSender::operator()(int number, const MessageCheck& check) const {
    const MessageSender* client = check.Client();
    if (client && !Contains(client->playerNumbers, number)) {
        MessageCheck::Refuse(fmt::format("it speaks for player {}, who is not the sender's", number));
    }
}

void FieldRules::OfSendersCharacter::operator()(int number, const MessageCheck& check) const {
    const MessageSender* client = check.Client();
    if (client && !Contains(client->characterNumbers, number)) {
        MessageCheck::Refuse(
            fmt::format("it speaks for the character of player {}, which the sender does not own", number));
    }
}

void FieldRules::SendersConnection::operator()(int connection, const MessageCheck& check) const {
    const MessageSender* client = check.Client();
    if (client && connection != client->connection) {
        MessageCheck::Refuse(
            fmt::format("it names connection {}, not the sender's {}", connection, client->connection));
    }
}

void FieldRules::Turn::operator()(const Quat& rotation, const MessageCheck&) const {
    if (!std::isnormal(glm::length(rotation))) MessageCheck::Refuse("its rotation has no length");
}

}  // namespace brambleton
