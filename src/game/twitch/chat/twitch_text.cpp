/*
 * Keeps messages as `Line` records and draws them in a label. A listener filters each message by
 * mode and by channel or user, then `Show` appends a line, `Clip` drops old ones and `Refresh`
 * rebuilds the whole label. The same lines are rendered twice: `Text` gives names and messages
 * unaltered and is what the limit measures, while the label gets them passed through `Literal`.
 * `listeningMode` and `clippedCount` record what was last applied, so that `OnFieldsChanged` acts
 * only on a difference.
 */
#include "game/twitch/chat/twitch_text.h"

#include <algorithm>

#include "engine/system/math/random.h"
#include "engine/system/text/strings.h"
#include "engine/system/text/utf8.h"
#include "engine/ui/label.h"
#include "game/twitch/chat/twitch_chat_client.h"

namespace brambleton {
namespace {

using TwitchChatterBRT::TwitchChatMessage;

constexpr std::string_view lineBreak = "\r\n";
constexpr std::string_view nameOpening = "<color=", nameClosing = "</color>", nameEnd = ": ";
// Only its length, 8, is used: the part of a name tag that must fit in the excess before `Clip`
// may cut there.
constexpr std::string_view cutMarker = "<color=#";

/// "#" and six hexadecimal digits: a colour tag that cannot carry anything else into the label.
bool IsColor(std::string_view text) {
    return text.size() == 7 && text[0] == '#' && text.find_first_not_of("0123456789abcdefABCDEF", 1) == text.npos;
}

/// Text from outside, made to read as it stands in a label that obeys colour tags: a word joiner, which shows
/// nothing, keeps any "<" from opening a tag, and a line break of any kind becomes a space, so that no line seems
/// another's.
std::string Literal(std::string_view text) {
    std::string literal = ReplaceAll(std::string(text), "<", "<\u2060");
    for (const char* lineBreak : {"\u0085", "\u2028", "\u2029"})
        literal = ReplaceAll(std::move(literal), lineBreak, " ");
    // CR and LF are single bytes and are swapped one by one, so a CR LF pair becomes two spaces.
    std::ranges::replace_if(
        literal, [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return literal;
}

}  // namespace

REGISTER_COMPONENT(TwitchText);

void TwitchText::Describe(Fields& fields) {
    fields.Optional("listenMode", _listenMode);
    fields.Optional("channelName", _channelName);
    fields.Optional("userName", _userName);
    fields.Optional("textMode", _textMode);
    fields.Optional("maxCharacterCount", _maxCharacterCount);
    fields.Optional("renderUserNames", _renderUserNames);
}

// Must count exactly what `Text` writes, or `Clip` cuts in the wrong place. With a colour of 7
// characters, the name "ann" and the text "hi", a line with its break has 2 + 2 + 7 + 7 + 1 + 3 +
// 8 + 2 = 32.
size_t TwitchText::Line::Length() const {
    size_t length = Utf8::Length(text) + (leadingBreak ? lineBreak.size() : 0);
    if (!color.empty()) {
        length += nameOpening.size() + color.size() + 1 + Utf8::Length(name) + nameClosing.size() + nameEnd.size();
    }
    return length;
}

void TwitchText::OnCreate() {
    label = Find<Label>();
    if (label) label->SetColorTags(true);
    clippedCount = _maxCharacterCount;
    Listen(false);
    Listen(true);
}

void TwitchText::OnDestroy() {
    Listen(false);
    Clear();
}

void TwitchText::OnFieldsChanged() {
    if (_listenMode != listeningMode) {
        Listen(false);
        Listen(true);
    }
    if (_maxCharacterCount != clippedCount) SetMaxCharacterCount(_maxCharacterCount);
}

void TwitchText::Listen(bool on) {
    TwitchChatClient* client = TwitchChatClient::Instance();
    // Leaves `listeningMode` as it was, so a later field change still sees the difference and
    // tries again.
    if (!client || !TwitchChatterBRT::TwitchChatClientInternal::singleton().isInitialized()) return;
    // Removal goes by the mode registered earlier, since `_listenMode` may already hold the new
    // one. `Custom` registers nothing.
    const ListenMode mode = on ? _listenMode : listeningMode;
    if (mode == ListenMode::Chat) {
        on ? client->AddChatListener({*this, &TwitchText::OnChatMessage})
           : client->RemoveChatListener({*this, &TwitchText::OnChatMessage});
    } else if (mode == ListenMode::Whisper) {
        on ? client->AddWhisperListener({*this, &TwitchText::OnWhisper})
           : client->RemoveWhisperListener({*this, &TwitchText::OnWhisper});
    }
    listeningMode = on ? _listenMode : ListenMode::Custom;
}

void TwitchText::SetMaxCharacterCount(int32_t count) {
    _maxCharacterCount = clippedCount = count;
    Clip();
    Refresh();
}

std::string TwitchText::Text() const {
    std::string text;
    for (const Line& line : lines) {
        if (line.leadingBreak) text += lineBreak;
        if (!line.color.empty()) {
            text += std::string(nameOpening) + line.color + ">" + line.name + std::string(nameClosing) +
                    std::string(nameEnd);
        }
        text += line.text;
    }
    return text;
}

void TwitchText::OnChatMessage(const TwitchChatMessage& msg) {
    if (_listenMode != ListenMode::Chat) return;
    // Only the field is lowered, so a message matches only if its channel name is already in lower
    // case.
    if (_channelName.empty() || msg.channelName == ToLower(_channelName)) Show(msg);
}

void TwitchText::OnWhisper(const TwitchChatMessage& msg) {
    if (_listenMode != ListenMode::Whisper) return;
    if (_userName.empty() || ToLower(msg.userName) == ToLower(_userName)) Show(msg);
}

void TwitchText::OnCustomMessage(const TwitchChatMessage& msg) {
    if (_listenMode == ListenMode::Custom) Show(msg);
}

std::string TwitchText::ColorOf(const TwitchChatMessage& msg) {
    // The first message fixes a user's colour; later ones do not change it, and `Clear` keeps the
    // map.
    auto [entry, isNew] = _userToColorMap.try_emplace(msg.userName);
    if (isNew) {
        entry->second = IsColor(msg.userNameColor) ? msg.userNameColor : Random().Pick(TwitchChatMessage::RandomColors);
    }
    return entry->second;
}

void TwitchText::Show(const TwitchChatMessage& msg) {
    Line line;
    if (_renderUserNames) {
        line.color = ColorOf(msg);
        line.name = msg.userName;
    }
    line.text = _textMode == TextMode::WithEmotes ? msg.chatMessageMinusEmotes : msg.chatMessagePlainText;
    lines.push_back(std::move(line));
    Clip();
    Refresh();
}

/// Cuts before the last sender's name whose tag lies wholly within the part of the text that is too much, so that
/// at least the limit is kept and the text starts at a name.
void TwitchText::Clip() {
    size_t length = 0;
    for (const Line& line : lines) length += line.Length();
    if (length <= static_cast<size_t>(std::max(_maxCharacterCount, 0))) return;
    // The excess plus one. Lowering the limit to 50 with three lines of 32 gives 96 - 50 + 1 = 47.
    // The tags begin at 2, 34 and 66; 34 + 8 fits in 47 and 66 + 8 does not, so the second line
    // becomes the first and 62 characters stay.
    const size_t room = length - static_cast<size_t>(_maxCharacterCount) + 1;
    size_t start = 0;  // Where each line's name tag begins.
    size_t cutLine = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t tag = start + (lines[i].leadingBreak ? lineBreak.size() : 0);
        if (!lines[i].color.empty() && tag + cutMarker.size() <= room) cutLine = i;
        start += lines[i].Length();
    }
    // No name tag fits in the excess, so nothing is cut and the text stays over the limit.
    if (cutLine == lines.size()) return;
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(cutLine));
    lines.front().leadingBreak = false;
}

void TwitchText::Refresh() {
    if (!label) return;
    std::string shown;
    for (const Line& line : lines) {
        if (!shown.empty()) shown += "\n";
        // The colour goes in as it is, because `ColorOf` takes it from a checked value or from the
        // fixed list; name and text come from viewers and need `Literal`.
        if (!line.color.empty()) shown += fmt::format("<color={}>{}</color>: ", line.color, Literal(line.name));
        shown += Literal(line.text);
    }
    label->SetText(shown);
}

void TwitchText::Clear() {
    lines.clear();
    Refresh();
}

}  // namespace brambleton
