/*
 * Feeds raw bytes to the chat tokenizer line by line, so one input can carry several messages. A
 * ParseError ends only the line that raised it, and the loop goes on with the next.
 */
#include "engine/system/text/strings.h"
#include "fuzz/fuzz_target.h"
#include "game/twitch/chat/twitch_chat_message_tokenizer.h"

namespace brambleton::fuzz {
namespace {

using namespace TwitchChatterBRT;

/// What the chat server sends, cut into lines as the chat's connection cuts them.
void FuzzOne(const uint8_t* data, size_t size) {
    static const TwitchChatMessageTokenizer tokenizer("tmi.example.test");
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // Without the npos case, end + 1 would wrap to 0 and the loop would read the same last
        // line forever.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        // Both records are new for each line, so no fields carry over from the line before.
        TwitchChatMessage chat;
        TwitchServerMessage server;
        try {
            tokenizer.tokenize(line, chat, server);
        } catch (const ParseError&) {
            // The line is dropped.
        }
    }
}

RegisterTarget target{{
    .name = "irc",
    .run = FuzzOne,
    .seeds = {"tests/fuzz/corpus/irc"},
    .tokens = {"PRIVMSG #", "WHISPER ", "PING :", "NOTICE * :", "CAP * ACK :", ":tmi.example.test ", "@badges=",
               ";emotes=", ";display-name=", ";color=#", ";mod=1", "!", "@", "\\s", "\\:", " :", "0-4,", "/", "\r\n"},
}};

}  // namespace
}  // namespace brambleton::fuzz
