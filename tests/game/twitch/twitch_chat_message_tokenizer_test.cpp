/*
 * Checks how single IRC lines are turned into a chat message and a server message. A line goes
 * through one shared tokenizer, which fills both results or throws, and the tests compare types,
 * names, text, tags and emotes. The thread running through them is that the sender and the command
 * word decide what a line is, so nothing a viewer writes can pass for a line of the server.
 */
#include "game/twitch/chat/twitch_chat_message_tokenizer.h"

#include <gtest/gtest.h>

#include "engine/system/text/strings.h"

namespace brambleton {
namespace {

using namespace TwitchChatterBRT;
using Chat = TwitchChatMessageType;
using Server = TwitchServerMessageType;

// The name given here is the sender that counts as the server; the same command from
// ":other.server" is not taken as the server's.
const TwitchChatMessageTokenizer tokenizer("tmi.example.test");

struct Read {
    TwitchChatMessage chat;
    TwitchServerMessage server;
};

// Starts from fresh results on each call, so nothing of an earlier line shows through. A
// ParseError passes on to the caller.
Read Tokenize(std::string_view line) {
    Read read;
    tokenizer.tokenize(line, read.chat, read.server);
    return read;
}

struct Classed {
    const char* line;
    Chat chat;
    Server server;
};

TEST(TwitchChatMessageTokenizer, ClassesALineByItsSenderAndCommandWordNeverByAViewersText) {
    // Each line names the type expected on both sides, and INVALID on both is a valid outcome:
    // joins, parts and modes are read without an error but belong to neither. The viewers' lines
    // near the end carry server commands in their text, and a channel called #chan001 holds a
    // command number, yet they stay chat.
    const Classed cases[] = {
        {"PING :tmi.example.test", Chat::INVALID, Server::Ping},
        {"@badge-info= PING :tmi.example.test", Chat::INVALID, Server::Ping},
        {":tmi.example.test 001 justinfan888111333 :Welcome, GLHF!", Chat::INVALID, Server::AuthenticationAcknowledged},
        {":tmi.example.test CAP * ACK :twitch.tv/membership", Chat::INVALID, Server::CapabilitiesAcknowledged},
        {":tmi.example.test CAP someone NAK :twitch.tv/tags", Chat::INVALID, Server::CapabilitiesAcknowledged},
        {":tmi.example.test NOTICE * :Login authentication failed", Chat::INVALID, Server::InvalidOAuthTokenError},
        {":tmi.example.test NOTICE * :Improperly formatted auth", Chat::INVALID,
         Server::ImproperlyFormattedCredentialsError},
        {":tmi.example.test NOTICE * :Something else went wrong", Chat::INVALID, Server::ConnectionError},
        // A server may pad its words with more than one space.
        {":tmi.example.test  NOTICE   * :Login unsuccessful", Chat::INVALID, Server::InvalidOAuthTokenError},
        {":tmi.example.test CAP  *  ACK :twitch.tv/tags", Chat::INVALID, Server::CapabilitiesAcknowledged},
        {"@emote-only=0;r9k=0 :tmi.example.test ROOMSTATE #streamer", Chat::INVALID, Server::Unhandled},
        {":tmi.example.test 366 justinfan #chan001 :End of /NAMES list", Chat::INVALID, Server::Unhandled},
        {"[TwitchChatter] Connected to chat.example.test!", Chat::INVALID, Server::TwitchChatter},
        {":jtv MODE #streamer +o somebody", Chat::INVALID, Server::INVALID},
        {":somebody!somebody@somebody.tmi.example.test JOIN #streamer", Chat::INVALID, Server::INVALID},
        {":somebody!somebody@somebody.tmi.example.test PART #streamer", Chat::INVALID, Server::INVALID},
        {":other.server 001 x :Welcome", Chat::INVALID, Server::INVALID},
        // What viewers write is only ever their chat.
        {":somebody!s@s PRIVMSG #streamer :PING :tmi.example.test", Chat::UserMessage, Server::INVALID},
        {":somebody!s@s PRIVMSG #chan001 :001 welcome", Chat::UserMessage, Server::INVALID},
        {":somebody!s@s PRIVMSG #streamer ::tmi.example.test NOTICE * :Login unsuccessful", Chat::UserMessage,
         Server::INVALID},
        {":somebody!s@s PRIVMSG #streamer :[TwitchChatter] Stream has ended", Chat::UserMessage, Server::INVALID},
        {":somebody!s@s PRIVMSG #streamer :x :tmi.example.test ROOMSTATE #streamer", Chat::UserMessage,
         Server::INVALID},
        {":somebody!s@s WHISPER streamer :psst", Chat::Whisper, Server::INVALID},
    };
    for (const Classed& expected : cases) {
        SCOPED_TRACE(expected.line);
        const Read read = Tokenize(expected.line);
        EXPECT_EQ(read.chat.type, expected.chat);
        EXPECT_EQ(read.server.type, expected.server);
        // The whole line is kept as raw text even when it is a viewer's chat and the server type
        // is INVALID.
        EXPECT_EQ(read.server.rawText, expected.line);
    }
}

TEST(TwitchChatMessageTokenizer, ARoomsStateNamesItsChannelOnlyWhenTheServerSendsItAsItsCommand) {
    // An empty name means that the line is no room state with a channel. The USERNOTICE and NOTICE
    // lines do come from the server, but their ROOMSTATE stands in the text and not in the
    // command's place.
    const std::pair<const char*, const char*> cases[] = {
        {"@emote-only=0;r9k=0 :tmi.example.test ROOMSTATE #streamer", "streamer"},
        {":tmi.example.test  ROOMSTATE  #streamer", "streamer"},
        {":tmi.example.test ROOMSTATE", ""},
        {":other.server ROOMSTATE #streamer", ""},
        {":tmi.example.test USERNOTICE #streamer :raid :tmi.example.test ROOMSTATE #evil", ""},
        {":tmi.example.test NOTICE * ::tmi.example.test ROOMSTATE #evil", ""},
        {":somebody!s@s PRIVMSG #streamer ::tmi.example.test ROOMSTATE #evil", ""},
    };
    for (const auto& [line, channel] : cases) EXPECT_EQ(tokenizer.RoomStateChannel(line), channel) << line;
}

TEST(TwitchChatMessageTokenizer, ReadsTheSenderChannelTextAndTags) {
    const Read tagged = Tokenize(
        "@badges=;color=#1E90FF;display-name=Shiny_Fox;emotes=;mod=1;subscriber=0;turbo=1 "
        ":shiny_fox!shiny_fox@shiny_fox.tmi.example.test PRIVMSG #streamer :bomb please");
    // The display-name tag wins over the nick "shiny_fox" in the sender.
    EXPECT_EQ(tagged.chat.userName, "Shiny_Fox");
    EXPECT_EQ(tagged.chat.userNameColor, "#1E90FF");
    EXPECT_EQ(tagged.chat.channelName, "streamer");
    EXPECT_EQ(tagged.chat.chatMessagePlainText, "bomb please");
    EXPECT_EQ(tagged.chat.chatMessageMinusEmotes, "bomb please");
    EXPECT_FALSE(tagged.chat.emoteData.has_value()) << "An empty emotes tag counts as none";
    EXPECT_TRUE(tagged.chat.isMod);
    EXPECT_FALSE(tagged.chat.isSubscriber);
    EXPECT_TRUE(tagged.chat.isTurbo);

    const Read plain = Tokenize("@color= :somebody!somebody@x PRIVMSG #streamer :hi");
    // Without a display name the nick is used with its first letter raised.
    EXPECT_EQ(plain.chat.userName, "Somebody");
    EXPECT_EQ(plain.chat.userNameColor, "");

    const Read whisper = Tokenize(":somebody!somebody@x WHISPER streamer :psst: a secret");
    // A whisper's target is a user and not a channel, so the channel stays empty. The text starts
    // after the first colon behind the target, and later colons belong to it.
    EXPECT_EQ(whisper.chat.channelName, "");
    EXPECT_EQ(whisper.chat.chatMessagePlainText, "psst: a secret");
}

// One tag and text, with the text left after cutting and the emotes found. An emote's second
// number is its place in the text that is left, not in the original.
struct Emotes {
    const char* tag;
    const char* text;
    const char* left;
    std::vector<EmoteData> emotes;
};

TEST(TwitchChatMessageTokenizer, CutsTheEmotesOutAndPassesOverRangesThatCannotBe) {
    // In the first case the ranges 0-4 and 9-13 are cut, both ends included. Five characters are
    // already gone when the second is reached, so its place is 9 - 5 = 4, the end of " and".
    const Emotes cases[] = {
        {"25:0-4,9-13", "Kappa andKappa", " and", {{25, 0}, {25, 4}}},
        {"25:0-4/1902:6-10", "Kappa Keepo!", " !", {{25, 0}, {1902, 1}}},
        {"7:2-2", "héé ok", "hé ok", {{7, 2}}},              // Counted in characters, not bytes.
        {"25:4-0", "Kappa", "Kappa", {}},                    // Backwards.
        {"25:0-4,2-6", "Kappa Kappa", " Kappa", {{25, 0}}},  // Overlapping an earlier one.
        {"25:3-40", "Kappa", "Kappa", {}},                   // Past the end.
    };
    for (const Emotes& expected : cases) {
        SCOPED_TRACE(expected.tag);
        const Read read =
            Tokenize(fmt::format("@emotes={} :somebody!s@s PRIVMSG #streamer :{}", expected.tag, expected.text));
        EXPECT_EQ(read.chat.chatMessagePlainText, expected.text);
        EXPECT_EQ(read.chat.chatMessageMinusEmotes, expected.left);
        // Where no range can be used, the list is there but empty. That differs from an empty
        // emotes tag, which leaves no list at all.
        EXPECT_EQ(read.chat.emoteData, expected.emotes);
    }
}

TEST(TwitchChatMessageTokenizer, RefusesALineItCannotRead) {
    const std::string tooLong = ":somebody!s@s PRIVMSG #streamer :" + std::string(9000, 'a');
    // In order: an empty line, one that is too long, tags with nothing after them, a tag without
    // "=", an emote id that is no number, a range without a dash, a message without text and a
    // sender without a command.
    for (const std::string& line :
         {std::string(), tooLong, std::string("@color=#fff"), std::string("@color :a!b@c PRIVMSG #s :x"),
          std::string("@emotes=x:0-1 :a!b@c PRIVMSG #s :xy"), std::string("@emotes=1:01 :a!b@c PRIVMSG #s :xy"),
          std::string(":somebody!s@s PRIVMSG #streamer"), std::string(":somebody!s@s")}) {
        // Cut to 60 characters so that the line of over 9000 does not flood the output; an empty
        // line gives an empty trace.
        SCOPED_TRACE(line.substr(0, 60));
        TwitchChatMessage chat;
        TwitchServerMessage server;
        // The results are declared here instead of going through Tokenize, because they must still
        // be readable after the throw. Both types have to be INVALID then, so that a caller who
        // catches the error finds no half-read message.
        EXPECT_THROW(tokenizer.tokenize(line, chat, server), ParseError);
        EXPECT_EQ(chat.type, Chat::INVALID);
        EXPECT_EQ(server.type, Server::INVALID);
    }
}

}  // namespace
}  // namespace brambleton
