/*
 * Counts votes typed in chat and shows the totals on labels. On start it registers as a chat
 * listener and joins the configured channel; each message then passes the voter list and the
 * answer list before it raises a count. Counts, count labels and voter list belong together, so a
 * vote or a reset changes all three.
 */
#include "game/twitch/chat/twitch_chat_poll.h"

#include <algorithm>

#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "game/twitch/chat/twitch_chat_client.h"

namespace brambleton {

REGISTER_COMPONENT(TwitchChatPoll);

void TwitchChatPoll::Describe(Fields& fields) {
    fields.Optional("pollChannelName", _pollChannelName);
    fields.Required("optionOneLabel", optionLabels[0]);
    fields.Required("optionTwoLabel", optionLabels[1]);
    fields.Required("optionThreeLabel", optionLabels[2]);
    fields.Required("optionOneCountLabel", countLabels[0]);
    fields.Required("optionTwoCountLabel", countLabels[1]);
    fields.Required("optionThreeCountLabel", countLabels[2]);
    fields.Operation<&TwitchChatPoll::OnResetButtonPressed>("OnResetButtonPressed");
}

void TwitchChatPoll::OnStart() {
    TwitchChatClient* client = TwitchChatClient::Instance();
    if (client) client->AddChatListener({*this, &TwitchChatPoll::OnReceiveChatMessage});
    if (_pollChannelName.empty()) {
        return Log::Warning("No channel name entered for poll! Enter a channel name and restart the scene.");
    }
    if (client) client->JoinChannel(_pollChannelName);
}

void TwitchChatPoll::OnDestroy() {
    if (TwitchChatClient* client = TwitchChatClient::Instance()) {
        // Names the same object and method as in OnStart, where the listener is added even without
        // a channel name.
        client->RemoveChatListener({*this, &TwitchChatPoll::OnReceiveChatMessage});
    }
}

void TwitchChatPoll::OnReceiveChatMessage(const TwitchChatterBRT::TwitchChatMessage& message) {
    if (std::ranges::find(_voterList, message.userName) != _voterList.end()) return;
    constexpr std::array<std::string_view, optionCount> answers = {"#1", "#2", "#3"};
    const auto answer = std::ranges::find(answers, message.chatMessagePlainText);
    // The whole text has to match, so "#1 please" is no vote and leaves the viewer free to try
    // again.
    if (answer == answers.end()) return;
    // The place in the list is the option's index: "#3" gives 2.
    const auto option = static_cast<size_t>(answer - answers.begin());
    ++counts[option];
    countLabels[option]->SetText(std::to_string(counts[option]));
    _voterList.push_back(message.userName);
}

void TwitchChatPoll::OnResetButtonPressed() {
    // Blanks the option texts as well as the counts.
    for (int option = 0; option < optionCount; ++option) {
        optionLabels[option]->SetText("");
        counts[option] = 0;
        countLabels[option]->SetText("0");
    }
    _voterList.clear();
}

}  // namespace brambleton
