#pragma once

#include <string>
#include <string_view>

#include "game/twitch/chat/twitch_chat_message.h"

namespace brambleton::TwitchChatterBRT {

/// Reads one received line into a viewer's message or a line of the server. A line is classed by who sent it and by
/// its command word, never by what a viewer wrote.
class TwitchChatMessageTokenizer {
public:
    static constexpr std::string_view C_TWITCH_CHATTER_STRING = "[TwitchChatter]";
    static constexpr std::string_view C_JTV_STRING = ":jtv";
    static constexpr std::string_view C_PRIV_MSG_STRING = "PRIVMSG";
    static constexpr std::string_view C_JOIN_STRING = "JOIN";
    static constexpr std::string_view C_PART_STRING = "PART";
    static constexpr std::string_view C_WHISPER_STRING = "WHISPER";
    /// Bytes of a line, its CR LF left out: a longer line is refused whole.
    static constexpr size_t maxLineBytes = 8192;

    /// `serverName` is the name the server gives its own lines.
    explicit TwitchChatMessageTokenizer(std::string serverName);

    /// At most one of the two gets a type. Throws `ParseError` for a line that cannot be read; both records are then
    /// left without a type.
    void tokenize(std::string_view line, TwitchChatMessage& chatMessage, TwitchServerMessage& serverMessage) const;

    /// The channel named by the server's line on a room's state, which follows the joining of a channel; empty for
    /// every other line.
    std::string RoomStateChannel(std::string_view line) const;

private:
    void ClassifyServerLine(std::string_view command, std::string_view parameters,
                            TwitchServerMessage& serverMessage) const;

    std::string serverName;
};

}  // namespace brambleton::TwitchChatterBRT
