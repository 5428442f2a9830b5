#pragma once

#include "engine/scene/objects/component.h"
#include "game/twitch/chat/twitch_chat_message.h"

namespace brambleton {

/// Writes the chat, the server's lines and the whispers to the log, each while its switch is on. For a developer
/// watching a channel: the game's own scenes never carry it.
class TwitchChatDebugLogger : public Component {
public:
    void Describe(Fields& fields) override;

    void OnChat(const TwitchChatterBRT::TwitchChatMessage& message);
    void OnServer(const TwitchChatterBRT::TwitchServerMessage& message);
    void OnWhisper(const TwitchChatterBRT::TwitchChatMessage& message);

    bool printChatMessages = false;
    bool printServerMessages = false;
    bool printWhispers = false;

private:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace brambleton
