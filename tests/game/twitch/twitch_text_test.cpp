/*
 * Hands messages straight to the chat text and reads back the marked-up string it builds, with no
 * connection involved. The tests cover three rules: where a long chat is cut, which colour a
 * sender's name gets, and that a viewer's text can bring in neither markup nor line breaks.
 */
#include "game/twitch/chat/twitch_text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/label.h"
#include "support/engine_test.h"

namespace brambleton {
namespace {

using TwitchChatterBRT::TwitchChatMessage;

class TwitchTextTest : public EngineTest {
protected:
    // The fields are put into the tag as further attributes, so each test sets only those it is
    // about.
    static Ref<TwitchText> Make(std::string_view fields = "") {
        return Spawn(fmt::format("<object name='Chat'><UiRect size='1200 300'/><Label size='18'/>"
                                 "<TwitchText listenMode='Custom' {}/></object>",
                                 fields))
            ->Find<TwitchText>();
    }

    // Both forms of the text are the same, as in a message without emotes. An empty colour stands
    // for a sender who has set none.
    static TwitchChatMessage Message(std::string name, std::string text, std::string color = "") {
        TwitchChatMessage message;
        message.type = TwitchChatterBRT::TwitchChatMessageType::UserMessage;
        message.userName = std::move(name);
        message.chatMessagePlainText = message.chatMessageMinusEmotes = std::move(text);
        message.userNameColor = std::move(color);
        return message;
    }

    static std::string ColorOfFirstLine(const std::string& text) {
        // Seven is the length of "<color=", so "<color=#AABBCC>A" gives "#AABBCC". The text must
        // hold such a tag.
        const size_t start = text.find("<color=") + 7;
        return text.substr(start, text.find('>', start) - start);
    }
};

TEST_F(TwitchTextTest, ALongChatIsCutAtASendersNameAndKeepsAtLeastItsLimit) {
    const Ref<TwitchText> chat = Make("maxCharacterCount='1000'");
    // That is 2 for CR LF, 15 and 8 for the tags, 1 for the name, 2 for the colon and space, and
    // 90 letters.
    constexpr size_t lineLength = 118;  // CR LF, the name's tags and "A", ": " and 90 letters.
    for (int i = 0; i < 13; ++i) {
        chat->OnCustomMessage(Message("A", fmt::format("{:02}", i) + std::string(88, 'x'), "#AABBCC"));
        const std::string text = chat->Text();
        // Eight lines make 944 characters, still under the limit. The ninth makes 1062, of which
        // only the leading CR LF can go, as a whole line less would leave 942.
        if (i < 8) {
            EXPECT_EQ(text.size(), lineLength * (i + 1));
        } else {
            EXPECT_TRUE(text.starts_with("<color=#AABBCC>A</color>: ")) << i;
            EXPECT_GE(text.size(), 1000u);
            EXPECT_LT(text.size(), 1000u + lineLength);
        }
    }
    EXPECT_TRUE(chat->Text().ends_with("12" + std::string(88, 'x')));
    EXPECT_EQ(chat->Text().find("00xx"), std::string::npos);

    const Ref<TwitchText> nameless = Make("maxCharacterCount='100' renderUserNames='false'");
    for (int i = 0; i < 5; ++i) nameless->OnCustomMessage(Message("A", std::string(90, 'x')));
    // Five lines of 90 letters and CR LF are 460 characters, well over the limit of 100.
    EXPECT_EQ(nameless->Text().size(), 5 * 92u) << "Without a name to cut at, nothing is cut";
}

TEST_F(TwitchTextTest, EachSenderKeepsTheColourTheyFirstGotAndOnlyAPlainColourIsTaken) {
    const Ref<TwitchText> chat = Make();
    chat->OnCustomMessage(Message("Plain", "first"));
    const std::string drawn = ColorOfFirstLine(chat->Text());
    EXPECT_TRUE(std::ranges::find(TwitchChatMessage::RandomColors, drawn) != TwitchChatMessage::RandomColors.end());
    // Repeated because a colour drawn anew could match the first by chance. The colour sent along
    // is ignored too, since this sender already has one.
    for (int i = 0; i < 5; ++i) {
        chat->Clear();
        chat->OnCustomMessage(Message("Plain", "again", "#123456"));
        EXPECT_EQ(ColorOfFirstLine(chat->Text()), drawn);
    }

    chat->Clear();
    // Put into the tag as it stands, this value would close it early and open another of the
    // viewer's choice. The sender gets one of the random colours instead.
    chat->OnCustomMessage(Message("Forger", "hi", "#fff>x<color=#000000"));
    const std::string forged = ColorOfFirstLine(chat->Text());
    EXPECT_TRUE(std::ranges::find(TwitchChatMessage::RandomColors, forged) != TwitchChatMessage::RandomColors.end())
        << forged;
}

// The name and the text both try to open a colour tag, and the text breaks the line with LF,
// U+2028 and U+2029 to pass for further senders.
TEST_F(TwitchTextTest, AViewersMarkupAndLineBreaksShowAsWritten) {
    const Ref<TwitchText> chat = Make();
    chat->OnCustomMessage(
        Message("<color=#e5383b>Mod</color>", "</color><color=#000000>hidden\nModerator: ban\u2028Mod: and\u2029you"));
    const Ref<Label> label = chat->Find<Label>();
    EXPECT_EQ(label->Text().find("<color=#e5383b"), std::string::npos);
    EXPECT_EQ(label->Text().find("<color=#000000"), std::string::npos);
    EXPECT_NE(label->Text().find("Mod"), std::string::npos);
    EXPECT_TRUE(label->Text().ends_with("hidden Moderator: ban Mod: and you")) << "Each break shows as a space";
    EXPECT_EQ(label->LineCount(), 1);
}

}  // namespace
}  // namespace brambleton
