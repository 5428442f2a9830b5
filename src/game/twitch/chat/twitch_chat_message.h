#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brambleton::TwitchChatterBRT {

enum class TwitchChatMessageType : int32_t { INVALID = -1, UserMessage = 0, Whisper = 1 };

/// One emote in a chat line: where it stood in the text that is left once every emote is cut out.
struct EmoteData {
    int32_t id = 0;
    int32_t index = 0;

    bool operator==(const EmoteData&) const = default;
};

/// A viewer's line in a channel, or a whisper. Empty texts stand for what the line did not carry.
struct TwitchChatMessage {
    /// For senders who chose no colour of their own.
    static constexpr std::array<const char*, 10> RandomColors = {"#AA64EA", "#00E700", "#3DB974", "#FF7F50", "#359BFF",
                                                                 "#FF5858", "#7D7dE1", "#FF69B4", "#E1762A", "#5F9EA0"};

    TwitchChatMessageType type = TwitchChatMessageType::INVALID;
    /// The sender's display name, or their nick with its first letter upper-cased.
    std::string userName;
    /// Without the "#"; empty for whispers.
    std::string channelName;
    /// The whole line as it came, tags included.
    std::string rawText;
    std::string chatMessagePlainText;
    std::string chatMessageMinusEmotes;
    /// Absent when the line had no emotes tag.
    std::optional<std::vector<EmoteData>> emoteData;
    /// "#" and six hexadecimal digits, or empty.
    std::string userNameColor;
    bool isMod = false;
    bool isSubscriber = false;
    bool isTurbo = false;

    /// Leaves the message text and the emotes as they are.
    void reset();
};

enum class TwitchServerMessageType : int32_t {
    INVALID = -1,
    TwitchChatter = 0,  ///< A status line of our own reader.
    ConnectionError = 1,
    InvalidOAuthTokenError = 2,
    ImproperlyFormattedCredentialsError = 3,
    RoomState = 4,  ///< Never given: a room's state comes as `Unhandled`.
    Unhandled = 5,
    AuthenticationAcknowledged = 500,
    CapabilitiesAcknowledged = 501,
    Ping = 502,
};

/// A line of the chat server itself, or of our reader.
struct TwitchServerMessage {
    TwitchServerMessageType type = TwitchServerMessageType::INVALID;
    std::string rawText;

    void reset();
};

}  // namespace brambleton::TwitchChatterBRT
