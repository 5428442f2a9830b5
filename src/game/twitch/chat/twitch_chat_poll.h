#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/objects/component.h"
#include "game/twitch/chat/twitch_chat_message.h"

namespace brambleton {

class Label;

/// A poll of three options that viewers answer in chat with "#1", "#2" or "#3", each viewer once, until reset.
class TwitchChatPoll : public Component {
public:
    static constexpr int optionCount = 3;

    void Describe(Fields& fields) override;

    void OnResetButtonPressed();
    void OnReceiveChatMessage(const TwitchChatterBRT::TwitchChatMessage& message);

    int Count(int option) const { return counts.at(option); }

private:
    void OnStart() override;
    void OnDestroy() override;

    std::string _pollChannelName;
    std::array<Ref<Label>, optionCount> optionLabels;
    std::array<Ref<Label>, optionCount> countLabels;
    std::array<int32_t, optionCount> counts{};
    std::vector<std::string> _voterList;
};

}  // namespace brambleton
