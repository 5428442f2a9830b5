/*
 * Records the chat client's events in plain vectors, so that a test can look at them after running
 * frames. One call hooks the recorder up to a client's four events, and from then on entries pile
 * up in order of arrival, with nothing here removing them.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/objects/ref.h"
#include "game/twitch/chat/twitch_chat_client.h"

namespace brambleton {

/// Keeps what the chat client tells it.
struct ChatEar : Tracked {
    void OnChat(const TwitchChatterBRT::TwitchChatMessage& message) { chat.push_back(message); }
    void OnServer(const TwitchChatterBRT::TwitchServerMessage& message) { server.push_back(message); }
    void OnWhisper(const TwitchChatterBRT::TwitchChatMessage& message) { whispers.push_back(message); }
    void OnJoined(const std::string& channel) { joined.push_back(channel); }

    // Call it before the lines that a test counts can arrive, since the vectors hold nothing told
    // earlier.
    void ListenTo(TwitchChatClient& client) {
        client.AddChatListener({*this, &ChatEar::OnChat});
        client.AddServerListener({*this, &ChatEar::OnServer});
        client.AddWhisperListener({*this, &ChatEar::OnWhisper});
        client.AddChannelJoinedListener({*this, &ChatEar::OnJoined});
    }

    /// Server lines that hold the text.
    int ServerLines(std::string_view text) const {
        int count = 0;
        // The comparison gives 0 or 1, so a line counts once however often it holds the text.
        for (const auto& line : server) count += line.rawText.find(text) != std::string::npos;
        return count;
    }

    std::vector<TwitchChatterBRT::TwitchChatMessage> chat;
    std::vector<TwitchChatterBRT::TwitchServerMessage> server;
    std::vector<TwitchChatterBRT::TwitchChatMessage> whispers;
    std::vector<std::string> joined;
};

}  // namespace brambleton
