/*
 * Copies chat, server messages and whispers to the log, each kind behind its own switch. OnStart
 * adds three listeners to the current facade and OnDestroy takes them off. The switches are read
 * as each message arrives, not when the listeners are added.
 */
#include "game/twitch/chat/twitch_chat_debug_logger.h"

#include "engine/system/log.h"
#include "game/twitch/chat/twitch_chat_client.h"

namespace brambleton {

REGISTER_COMPONENT(TwitchChatDebugLogger);

void TwitchChatDebugLogger::Describe(Fields& fields) {
    fields.Optional("printChatMessages", printChatMessages);
    fields.Optional("printServerMessages", printServerMessages);
    fields.Optional("printWhispers", printWhispers);
}

void TwitchChatDebugLogger::OnStart() {
    TwitchChatClient* client = TwitchChatClient::Instance();
    // There is no later attempt, so a facade must exist by now. One created afterwards clears the
    // listener lists, and these entries with them.
    if (!client) return;
    client->AddChatListener({*this, &TwitchChatDebugLogger::OnChat});
    client->AddServerListener({*this, &TwitchChatDebugLogger::OnServer});
    client->AddWhisperListener({*this, &TwitchChatDebugLogger::OnWhisper});
}

void TwitchChatDebugLogger::OnDestroy() {
    TwitchChatClient* client = TwitchChatClient::Instance();
    if (!client) return;
    // A new delegate equals the one added in OnStart because it names the same receiver and
    // operation, so nothing had to be stored.
    client->RemoveChatListener({*this, &TwitchChatDebugLogger::OnChat});
    client->RemoveServerListener({*this, &TwitchChatDebugLogger::OnServer});
    client->RemoveWhisperListener({*this, &TwitchChatDebugLogger::OnWhisper});
}

void TwitchChatDebugLogger::OnChat(const TwitchChatterBRT::TwitchChatMessage& message) {
    if (printChatMessages) {
        // User "ann" writing "hi" in channel "den" gives "TwitchChatter: ann(den): hi".
        Log::Info("TwitchChatter: {}({}): {}", message.userName, message.channelName, message.chatMessagePlainText);
    }
}

void TwitchChatDebugLogger::OnServer(const TwitchChatterBRT::TwitchServerMessage& message) {
    if (printServerMessages) Log::Info("TwitchChatter: {}", message.rawText);
}

void TwitchChatDebugLogger::OnWhisper(const TwitchChatterBRT::TwitchChatMessage& message) {
    // Whispers reach this only after they have been requested on the client, whatever the switch
    // says.
    if (printWhispers) Log::Info("TwitchChatter: {}(whisper): {}", message.userName, message.chatMessagePlainText);
}

}  // namespace brambleton
