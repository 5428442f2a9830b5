/*
 * Returns a record to its untyped state, so one object can serve line after line; the tokenizer
 * does so before it reads anything.
 */
#include "game/twitch/chat/twitch_chat_message.h"

namespace brambleton::TwitchChatterBRT {

void TwitchChatMessage::reset() {
    type = TwitchChatMessageType::INVALID;
    userName.clear();
    channelName.clear();
    rawText.clear();
    chatMessageMinusEmotes.clear();
    userNameColor.clear();
    isMod = isSubscriber = isTurbo = false;
}

void TwitchServerMessage::reset() {
    type = TwitchServerMessageType::INVALID;
    rawText.clear();
}

}  // namespace brambleton::TwitchChatterBRT
