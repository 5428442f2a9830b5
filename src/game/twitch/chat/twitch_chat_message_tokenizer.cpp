/*
 * Turns one raw chat line into a viewer's message or a server record. Control runs front to back
 * over a shrinking view of the line: the tags come off first, then the sender, then the command
 * word, which leaves the target and the text. Apart from a PING, the sender picks the branch: the
 * server's own name leads to the server classes, and a name with a "!" to the chat records. Lines
 * that fit neither leave both records untyped, while malformed ones end in a ParseError, which
 * only the room state lookup turns into an empty result.
 */
#include "game/twitch/chat/twitch_chat_message_tokenizer.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/system/text/strings.h"
#include "engine/system/text/utf8.h"

namespace brambleton::TwitchChatterBRT {
namespace {

/// One emote's characters in the message text, last one included.
struct Emote_Entry {
    int32_t id = 0;
    int32_t start_index = 0;
    int32_t end_index = 0;
};

// Refuses negative numbers too, so CutEmotes can count on ids and positions of zero or more.
int32_t ReadNumber(std::string_view text) {
    if (auto number = TryParseNumber<int32_t>(text); number && *number >= 0) return *number;
    throw ParseError(text, "an emote id or position");
}

/// "id:start-end,start-end/id:start-end".
void ReadEmotes(std::string_view value, std::vector<Emote_Entry>& entries) {
    // As an example, "25:0-4,12-16/30:6-10" gives three entries, two with id 25 and one with id
    // 30; after the sort their starts run 0, 6, 12.
    for (std::string_view part : Split(value, '/')) {
        const size_t colon = part.find(':');
        if (colon == part.npos) throw ParseError(part, "an emote with its ranges");
        const int32_t id = ReadNumber(part.substr(0, colon));
        for (std::string_view range : Split(part.substr(colon + 1), ',')) {
            const size_t dash = range.find('-');
            if (dash == range.npos) throw ParseError(range, "an emote range");
            entries.push_back({id, ReadNumber(range.substr(0, dash)), ReadNumber(range.substr(dash + 1))});
        }
    }
    // The tag groups its ranges by emote, but CutEmotes walks the text once from left to right and
    // would drop a range that came late. Being stable, the sort lets the first listed of two
    // usable ranges with the same start win.
    std::ranges::stable_sort(entries, {}, &Emote_Entry::start_index);
}

// Holds what has to wait for the rest of the line: the display name competes with the nick, and
// the emotes need the text. Colour and flags go straight into the message.
struct Tags {
    std::string displayName;
    std::vector<Emote_Entry> emotes;
    // Stays false for an "emotes=" without a value, so such a line counts as having no emotes tag.
    bool hasEmotes = false;
};

/// Reads the tags off the front of `rest`, which then starts after them.
Tags ReadTags(std::string_view& rest, TwitchChatMessage& chatMessage) {
    Tags tags;
    if (!rest.starts_with('@')) return tags;
    const size_t space = rest.find(' ');
    if (space == rest.npos) throw ParseError(rest.substr(0, 40), "tags followed by a space");
    // For "@a=1;b=2 :x" the space is at 8, and the 7 characters from 1 on are "a=1;b=2".
    for (std::string_view tag : Split(rest.substr(1, space - 1), ';')) {
        const size_t equals = tag.find('=');
        if (equals == tag.npos) throw ParseError(tag, "a tag with a value");
        const std::string_view key = tag.substr(0, equals), value = tag.substr(equals + 1);
        // A tag without a value leaves the default standing, so an empty "display-name=" falls
        // back to the nick.
        if (value.empty()) continue;
        if (key == "color") {
            chatMessage.userNameColor = value;
        } else if (key == "display-name") {
            tags.displayName = value;
        } else if (key == "emotes") {
            ReadEmotes(value, tags.emotes);
            tags.hasEmotes = true;
        } else if (key == "mod") {
            chatMessage.isMod = value.starts_with('1');
        } else if (key == "subscriber") {
            chatMessage.isSubscriber = value.starts_with('1');
        } else if (key == "turbo") {
            chatMessage.isTurbo = value.starts_with('1');
        }
    }
    rest.remove_prefix(space + 1);
    return tags;
}

/// Cuts the emotes out of the text, passing over ranges that run backwards, overlap an earlier one or leave the text.
void CutEmotes(const std::vector<Emote_Entry>& entries, TwitchChatMessage& chatMessage) {
    // Positions count characters, not bytes, hence the decoding: in "é Kappa" the emote starts at
    // character 2 but at byte 3.
    const std::u32string text = Utf8::Decode(chatMessage.chatMessagePlainText);
    std::u32string left;
    std::vector<EmoteData> emotes;
    int32_t taken = 0;  // Characters of the text already copied or cut.
    int32_t removed = 0;
    for (const Emote_Entry& entry : entries) {
        const bool usable = entry.start_index <= entry.end_index && entry.start_index >= taken &&
                            entry.end_index < static_cast<int32_t>(text.size());
        if (!usable) continue;
        left.append(text, taken, entry.start_index - taken);
        // The index is moved back by what was cut before it. In "Kappa hi Kappa" with ranges 0-4
        // and 9-13, the first emote gets 0 and the second 9 - 5 = 4, the end of the remaining " hi
        // ".
        emotes.push_back({entry.id, entry.start_index - removed});
        removed += entry.end_index - entry.start_index + 1;
        taken = entry.end_index + 1;
    }
    // When an emote ends the text, `taken` equals its length, which append accepts and adds
    // nothing for.
    left.append(text, taken);
    chatMessage.chatMessageMinusEmotes = Utf8::Encode(left);
    chatMessage.emoteData = std::move(emotes);
}

std::string Capitalised(std::string_view nick) {
    std::string name(nick);
    // Raises the first byte only. The cast to unsigned char is needed because toupper is undefined
    // for negative values other than EOF.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

void SkipSpaces(std::string_view& text) {
    // With nothing but spaces left the search gives npos, the largest size_t, so the minimum falls
    // to the size and the view becomes empty.
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(' ')));
}

/// Takes the first word off the text, and the spaces after it: a server may pad its words with more than one.
std::string_view TakeWord(std::string_view& text) {
    const std::string_view word = text.substr(0, text.find(' '));
    text.remove_prefix(word.size());
    SkipSpaces(text);
    return word;
}

/// A line after its tags: who sent it, its command word and what follows that.
struct Parts {
    std::string_view source;
    std::string_view command;
    std::string_view parameters;
};

// Splits ":nick!user@host PRIVMSG #room :hi" into the source "nick!user@host", the command
// "PRIVMSG" and the parameters "#room :hi". Without a leading colon the source stays empty. The
// parts are views into the line and last no longer than it does.
Parts SplitLine(std::string_view rest) {
    Parts parts;
    SkipSpaces(rest);
    if (rest.starts_with(':')) {
        if (rest.find(' ') == rest.npos) throw ParseError(rest.substr(0, 40), "a sender followed by a command");
        parts.source = TakeWord(rest).substr(1);
    }
    parts.command = TakeWord(rest);
    parts.parameters = rest;
    if (parts.command.empty()) throw ParseError(rest.substr(0, 40), "a command");
    return parts;
}

// Steps over the tags without reading them. Tags with no space after them give an empty view, for
// which SplitLine then throws.
std::string_view SkipTags(std::string_view line) {
    if (!line.starts_with('@')) return line;
    const size_t space = line.find(' ');
    return space == line.npos ? std::string_view() : line.substr(space + 1);
}

}  // namespace

TwitchChatMessageTokenizer::TwitchChatMessageTokenizer(std::string serverName) : serverName(std::move(serverName)) {}

void TwitchChatMessageTokenizer::tokenize(std::string_view line, TwitchChatMessage& chatMessage,
                                          TwitchServerMessage& serverMessage) const {
    chatMessage.reset();
    // reset() keeps the text and the emotes, so they are cleared here; otherwise a reused record
    // would show those of the line before.
    chatMessage.chatMessagePlainText.clear();
    chatMessage.emoteData.reset();
    serverMessage.reset();
    // Set ahead of the checks, so the server record still holds the line when a ParseError
    // follows.
    chatMessage.rawText = serverMessage.rawText = line;

    if (line.empty()) throw ParseError(line, "a line");
    if (line.size() > maxLineBytes) throw ParseError(line.substr(0, 40), "a line of at most 8 kB");
    if (line.starts_with(C_TWITCH_CHATTER_STRING)) {
        serverMessage.type = TwitchServerMessageType::TwitchChatter;
        return;
    }

    std::string_view rest = line;
    Tags tags;
    try {
        tags = ReadTags(rest, chatMessage);
    } catch (const ParseError&) {
        // Tags read before the bad one have already written their colour or flags into the
        // message, so these are wiped before the error goes on.
        chatMessage.reset();
        throw;
    }

    const auto [source, command, parameters] = SplitLine(rest);

    // Tested before the sender is looked at, since a PING may come with no sender at all.
    if (command == "PING" && (source.empty() || source == serverName)) {
        serverMessage.type = TwitchServerMessageType::Ping;
        return;
    }
    // The constant carries the leading colon that SplitLine has already taken off the source.
    if (source == C_JTV_STRING.substr(1)) return;
    if (source == serverName) return ClassifyServerLine(command, parameters, serverMessage);
    // A viewer's source has the form "nick!user@host"; one without the "!" is passed over without
    // an error.
    const size_t bang = source.find('!');
    if (bang == source.npos) return;

    TwitchChatMessageType type = TwitchChatMessageType::INVALID;
    if (command == C_PRIV_MSG_STRING) type = TwitchChatMessageType::UserMessage;
    if (command == C_WHISPER_STRING) type = TwitchChatMessageType::Whisper;
    if (type == TwitchChatMessageType::INVALID) return;

    // Only the first " :" divides, so "#room :see :this" has the target "#room" and the text "see
    // :this".
    const size_t textStart = parameters.find(" :");
    if (textStart == parameters.npos) throw ParseError(line.substr(0, 40), "a target and a text");
    const std::string_view target = parameters.substr(0, textStart);
    if (target.empty() || target.find(' ') != target.npos) throw ParseError(target, "one target");

    // Given only once the target and text have been found, so that an error above leaves the
    // message untyped.
    chatMessage.type = type;
    chatMessage.userName = tags.displayName.empty() ? Capitalised(source.substr(0, bang)) : tags.displayName;
    if (target.starts_with('#')) chatMessage.channelName = target.substr(1);
    chatMessage.chatMessagePlainText = parameters.substr(textStart + 2);
    // Stands for lines without emotes; CutEmotes overwrites it when there are some.
    chatMessage.chatMessageMinusEmotes = chatMessage.chatMessagePlainText;
    if (tags.hasEmotes) CutEmotes(tags.emotes, chatMessage);
}

void TwitchChatMessageTokenizer::ClassifyServerLine(std::string_view command, std::string_view parameters,
                                                    TwitchServerMessage& serverMessage) const {
    using enum TwitchServerMessageType;
    if (command == "001") {
        serverMessage.type = AuthenticationAcknowledged;
    } else if (command == "CAP") {
        // The server has answered one request whether it grants the capability or not; a server without the
        // service's extensions refuses them, and the chat works without them all the same.
        std::string_view words = parameters;
        // In "* ACK :twitch.tv/tags" the first word is whom the answer is for and the second is
        // the answer itself.
        TakeWord(words);
        const std::string_view answer = TakeWord(words);
        serverMessage.type = answer == "ACK" || answer == "NAK" ? CapabilitiesAcknowledged : Unhandled;
    } else if (std::string_view words = parameters; command == "NOTICE" && TakeWord(words) == "*") {
        // Reached only by a notice to "*"; one to a channel ends as Unhandled. The wording tells
        // the refusals apart, and any other text counts as a connection error.
        const std::string_view text = parameters;
        if (text.find("Login unsuccessful") != text.npos || text.find("Login authentication failed") != text.npos) {
            serverMessage.type = InvalidOAuthTokenError;
        } else if (text.find("Error logging in") != text.npos || text.find("Improperly formatted auth") != text.npos) {
            serverMessage.type = ImproperlyFormattedCredentialsError;
        } else {
            serverMessage.type = ConnectionError;
        }
    } else {
        serverMessage.type = Unhandled;
    }
}

// Gives "room" for ":server ROOMSTATE #room" when "server" is the configured name. A line that
// cannot be split gives an empty string, so callers need not catch.
std::string TwitchChatMessageTokenizer::RoomStateChannel(std::string_view line) const {
    try {
        const Parts parts = SplitLine(SkipTags(line));
        std::string_view words = parts.parameters;
        const std::string_view target = TakeWord(words);
        if (parts.source != serverName || parts.command != "ROOMSTATE" || !target.starts_with('#')) return "";
        return std::string(target.substr(1));
    } catch (const ParseError&) {
        return "";
    }
}

}  // namespace brambleton::TwitchChatterBRT
