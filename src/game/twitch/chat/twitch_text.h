#pragma once

#include <deque>
#include <map>
#include <string>

#include "engine/scene/objects/component.h"
#include "game/twitch/chat/twitch_chat_message.h"

namespace brambleton {

class Label;

/// The chat of a channel, or the whispers of a user, in the label beside it: each line the sender's name in a
/// colour of their own, then the text. What viewers write is shown as they wrote it; only the names' colours are
/// markup. Once the text grows past its limit, whole lines go from the top. With emotes, their characters are left
/// out of the text.
class TwitchText : public Component {
public:
    enum class ListenMode { Chat, Whisper, Custom };
    enum class TextMode { PlainText, WithEmotes };

    void Describe(Fields& fields) override;

    ListenMode listenMode() const { return _listenMode; }
    const std::string& channelName() const { return _channelName; }
    void SetChannelName(std::string name) { _channelName = std::move(name); }
    TextMode textMode() const { return _textMode; }
    int32_t maxCharacterCount() const { return _maxCharacterCount; }
    void SetMaxCharacterCount(int32_t count);

    /// The text as it stands, name tags and all, with each line behind a CR LF.
    std::string Text() const;

    /// Shown only in `Custom` mode.
    void OnCustomMessage(const TwitchChatterBRT::TwitchChatMessage& msg);
    void Clear();

    /// The listeners of the two modes.
    void OnChatMessage(const TwitchChatterBRT::TwitchChatMessage& msg);
    void OnWhisper(const TwitchChatterBRT::TwitchChatMessage& msg);

private:
    /// One shown line; its length is that of its part of the text.
    struct Line {
        std::string color;  ///< Empty without the sender's name.
        std::string name;
        std::string text;
        bool leadingBreak = true;  ///< False once clipping has cut the line's CR LF away.

        size_t Length() const;
    };

    void OnCreate() override;
    void OnDestroy() override;
    void OnFieldsChanged() override;

    void Listen(bool on);
    void Show(const TwitchChatterBRT::TwitchChatMessage& msg);
    std::string ColorOf(const TwitchChatterBRT::TwitchChatMessage& msg);
    void Clip();
    void Refresh();

    ListenMode _listenMode = ListenMode::Chat;
    ListenMode listeningMode = ListenMode::Custom;
    std::string _channelName;
    std::string _userName;
    TextMode _textMode = TextMode::PlainText;
    int32_t _maxCharacterCount = 1000;
    int32_t clippedCount = 1000;
    bool _renderUserNames = true;

    std::deque<Line> lines;
    std::map<std::string, std::string> _userToColorMap;
    Ref<Label> label;
};

}  // namespace brambleton
