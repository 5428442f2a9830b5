/*
 * Joins and leaves the stream channel and turns what the chat client receives into calls on the
 * controller. Joining sends the request and sets tryingToConnect; the channel counts as connected
 * only when a room state line naming it arrives. Alongside, a web request asks whether the name
 * exists, and its answer is only logged in debug mode. Callers set currentChannel before
 * JoinChannel, because both answers are checked against it.
 */
#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

#include "engine/scene/objects/object.h"
#include "engine/system/files/preferences.h"
#include "engine/system/log.h"
#include "game/core/state/game_state.h"
#include "game/online/http/http_client.h"
#include "game/online/http/http_request.h"
#include "game/twitch/chat/twitch_chat_client.h"
#include "game/twitch/twitch_chat_controller.h"

namespace brambleton {
namespace {

constexpr std::string_view RoomState = "ROOMSTATE";
constexpr const char* DefaultApiAddress = "https://api.twitch.tv";

std::string EscapedForQuery(const std::string& text) {
    std::string escaped;
    // The bytes are read as unsigned: a negative char is not a valid argument for isalnum, and the
    // hex form needs a value from 0 to 255. "a b" becomes "a%20b", and a UTF-8 "é" becomes
    // "%C3%A9".
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            escaped += static_cast<char>(c);
        } else {
            escaped += fmt::format("%{:02X}", c);
        }
    }
    return escaped;
}

/// The channel that a room state line names. Only the line's command word counts: a topic or a notice whose text
/// holds the word must not mark a channel joined.
std::optional<std::string> RoomStateChannel(std::string_view line) {
    const auto nextWord = [&line] {
        // Without a space left, find gives npos, which min turns into the line's length. The
        // second min keeps remove_prefix from going past the end on the last word.
        const size_t end = std::min(line.find(' '), line.size());
        const std::string_view word = line.substr(0, end);
        line.remove_prefix(std::min(end + 1, line.size()));
        return word;
    };
    // Tags starting with '@' and a source starting with ':' may each precede the command. "@a=b
    // :server ROOMSTATE #foo" skips two words, matches the third and leaves "#foo" as the result.
    std::string_view word = nextWord();
    if (word.starts_with('@')) word = nextWord();
    if (word.starts_with(':')) word = nextWord();
    if (word != RoomState) return std::nullopt;
    return std::string(line);
}

}  // namespace

void TwitchChatController::StartChatClient() {
    if (!twitchChatterTemplate) return;
    // As a child of the controller's object the client lasts as long as the controller does.
    // Without a template chatClient stays null, which its users test for.
    chatClient = twitchChatterTemplate.Instantiate({.parent = &GetObject()});
    chatClient->AddChatListener({*this, &TwitchChatController::OnChatMessage});
    chatClient->AddServerListener({*this, &TwitchChatController::OnServerMessage});
}

void TwitchChatController::OnChatMessage(const TwitchChatterBRT::TwitchChatMessage& message) {
    OnReceiveChatMessage(message.userName, message.chatMessagePlainText);
}

void TwitchChatController::OnServerMessage(const TwitchChatterBRT::TwitchServerMessage& message) {
    OnReceiveServerMessage(message.rawText);
}

void TwitchChatController::OnReceiveServerMessage(const std::string& rawText) {
    const std::optional<std::string> channel = RoomStateChannel(rawText);
    if (!channel) return;
    if (GameState::DebugMode) Log::Info("Received ROOMSTATE from server.");
    // A room state can still come in for a channel that has been left since; it must not mark the
    // present one connected. Server lines carry a '#' that currentChannel lacks.
    if (!currentChannel || *channel != "#" + *currentChannel) return;
    if (GameState::DebugMode) Log::Info("Channel {} connected successfully.", *currentChannel);
    currentChannelConnected = true;
    tryingToConnect = false;
}

void TwitchChatController::JoinChannel(const std::string& channel) {
    if (chatClient) chatClient->JoinChannel(channel);
    joinedChannels.insert(channel);
    tryingToConnect = true;
    CheckChannelNameValidity(channel, [this, channel](const HttpRequest& request) {
        // The answer comes some frames later, when another channel may be current or none at all;
        // an empty optional also compares as different.
        if (currentChannel != channel || !request.Error().empty()) return;
        // With exceptions turned off, malformed text gives a discarded value, which the is_object
        // test below turns away.
        const nlohmann::json answer = nlohmann::json::parse(request.Text(), nullptr, false);
        if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_array()) return;
        const nlohmann::json& data = answer["data"];
        const bool found = !data.empty() && data[0].is_object() && data[0].value("login", "") == channel;
        if (GameState::DebugMode) Log::Info("(Twitch) Channel {} {}", channel, found ? "exists" : "was not found");
    });
}

void TwitchChatController::LeaveCurrentChannel() {
    // Null and empty both mean that nothing is joined. An empty name stays stored, so callers that
    // compare names see no change.
    if (!currentChannel || currentChannel->empty()) return;
    if (chatClient) chatClient->LeaveChannel(*currentChannel);
    joinedChannels.erase(*currentChannel);
    currentChannel.reset();
    currentChannelConnected = false;
    tryingToConnect = false;
}

void TwitchChatController::SetShowTwitchChat(bool show) {
    twitchChatShown = show;
    // Only the first child is switched; the client's own object stays active.
    if (chatClient && chatClient->GetObject().ChildCount() > 0) chatClient->GetObject().Child(0).SetActive(show);
}

void TwitchChatController::CheckChannelNameValidity(const std::string& channelName,
                                                    std::function<void(const HttpRequest&)> completion) {
    const std::string address = Preferences::GetText("twitchApiAddress", DefaultApiAddress);
    const std::string url = address + "/helix/users?login=" + EscapedForQuery(channelName);
    channelCheck = HttpClient::Instance().Get(url, {{"Client-ID", Preferences::GetText("twitchClientId")}});
    // The lambda captures nothing on purpose. Parameters are copied into the coroutine's frame,
    // while captures would live in the temporary lambda and be gone after the first suspension.
    // Holding its own pointer, the routine also finishes an older request after channelCheck has
    // been replaced, so completions must check that their answer is still wanted.
    StartRoutine([](std::shared_ptr<HttpRequest> request, std::function<void(const HttpRequest&)> done) -> Routine {
        while (!request->IsDone()) co_await NextFrame();
        done(*request);
    }(channelCheck, std::move(completion)));
}

}  // namespace brambleton
