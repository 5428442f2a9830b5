#pragma once

#include <string>
#include <vector>

#include "engine/scene/objects/component.h"
#include "game/twitch/chat/twitch_chat_message.h"

namespace brambleton {

class Label;

/// A raffle among the viewers who write its keyword in chat, in any case, between two presses of its button.
class TwitchChatRaffle : public Component {
public:
    void Describe(Fields& fields) override;

    void OnButtonPress();
    void OnReceiveChatMessage(const TwitchChatterBRT::TwitchChatMessage& message);

    const std::vector<std::string>& entrants() const { return _raffleEntrants; }

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    std::string _raffleChannelName;
    Ref<Label> _keywordLabel;
    Ref<Label> _buttonLabel;
    Ref<Label> _output;
    std::vector<std::string> _raffleEntrants;
    bool _isRaffleStarted = false;
};

}  // namespace brambleton
