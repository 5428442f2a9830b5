// The chat column in one game: what it shows of the lines that come back from the host, what it keeps in the log
// for reports, and what the player's online setting lets through.

#include "game/hud/chat_display.h"

#include <string>

#include "engine/scene/objects/object.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/hud/chat/chat_input_field.h"
#include "game/hud/chat/chat_unit.h"
#include "game/levelshare/players/ugc_name_tag.h"
#include "game/net/messages/session_messages.h"
#include "game/net/players/lobby_player.h"
#include "support/session_test.h"
#include "support/shown_messages.h"

namespace brambleton {
namespace {

/// The parts of one shown line.
struct ShownLine {
    // Empty when the name tag is switched off, whatever text its label still holds.
    std::string name;
    std::string text;
    bool portrait = false;
    bool colon = false;
    Color textColor;
};

class ChatDisplayTest : public SessionTest {
protected:
    void SetUp() override {
        OpenSession();
        fox = JoinWithPad(Animals::FOX);
        // Chat() dereferences this pointer unchecked, so no test may start before the chat has
        // registered itself.
        ASSERT_TRUE(WaitUntil([] { return static_cast<bool>(GameState::ChatSystem); }));
        // The log is static and outlives a single chat display, so lines from an earlier test
        // would upset the counts.
        ChatDisplay::ClearChatLog();
        // Collects the messages put before the player, which is how the refusals of the online
        // setting are read.
        shown = Object::Create("Shown messages")->Add<ShownMessages>();
    }

    static ChatDisplay& Chat() { return *GameState::ChatSystem; }

    /// As the session hands on a line that the host has passed back.
    static void Receive(int speaker, const std::string& text, EmoteMeanings emote = EmoteMeanings::CHAT_Text) {
        // The message lives on the stack and the event carries only its address, so it is valid
        // just until SendEvent returns. The tests check the column straight afterwards, without a
        // frame between, so the line must be taken in during that call.
        MsgChat chat;
        chat.NetworkPlayerNumber = speaker;
        chat.EmoteType = emote;
        chat.MessageText = text;
        chat.isChatMessage = true;
        GameEventManager::SendEvent(NetworkMessageReceivedEvent{.ReadMessage = &chat});
    }

    // Index 0 is the oldest line in the column. An index past the end throws, because at() checks
    // its range.
    static ShownLine Line(size_t index) {
        const ChatUnit& unit = *Chat().CurrentMessages().at(index);
        return {.name = unit.nameTag->GetObject().IsActiveSelf() ? unit.nameTag->usernameText->Text() : "",
                .text = unit.chatText->Text(),
                .portrait = unit.chatPortrait->GetObject().IsActiveSelf(),
                .colon = unit.colonText->GetObject().IsActiveSelf(),
                .textColor = unit.chatText->color};
    }

    // Returns a copy, so a test can go on comparing these lines after the log has changed.
    static std::vector<std::string> LogLines() { return {ChatDisplay::chatLog.begin(), ChatDisplay::chatLog.end()}; }

    /// The part of a log line after its time.
    static std::string Said(const std::string& logLine) { return logLine.substr(logLine.find(" <")); }

    Ref<LobbyPlayer> fox;
    Ref<ShownMessages> shown;
};

TEST_F(ChatDisplayTest, ALineShowsItsSpeakerAndIsLoggedWholeButShownCutAndOnOneLine) {
    Receive(1, "hello there");
    ASSERT_EQ(Chat().CurrentMessages().size(), 1u);
    const ShownLine hello = Line(0);
    EXPECT_EQ(hello.name, fox->playerName);
    EXPECT_EQ(hello.text, "hello there");
    EXPECT_TRUE(hello.portrait);
    EXPECT_TRUE(hello.colon);
    EXPECT_EQ(Chat().CurrentMessages()[0]->nameTag->usernameText->color, fox->PlayerColor);

    const std::string longText = std::string(150, 'a') + std::string(50, 'b');
    Receive(1, longText);
    // Of the 200 characters sent, the column shows the first 140. They all fall among the 150 of
    // the letter a, so a single b would mean that the cut came too late.
    EXPECT_EQ(Line(1).text, std::string(140, 'a'));

    // What a player typed never acts as markup, and a line break starts no line of its own.
    const std::string forged = "<color=#ff0000>red</color>\n9:00:00 PM <Host> kick me\r";
    Receive(1, forged);
    // The line feed and the closing carriage return each become one space, hence the space at the
    // end. The tags stay in the text as typed.
    EXPECT_EQ(Line(2).text, "<color=#ff0000>red</color> 9:00:00 PM <Host> kick me ");
    EXPECT_FALSE(Chat().CurrentMessages()[2]->chatText->BestFit());

    const std::vector<std::string> log = LogLines();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(Said(log[0]), " <" + fox->playerName + "> hello there\n");
    EXPECT_EQ(Said(log[1]), " <" + fox->playerName + "> " + longText + "\n") << "the log keeps the whole text";
    // The only line feed left is the one that ends each log entry, which is also why the whole log
    // is a plain joining of its entries.
    EXPECT_EQ(Said(log[2]), " <" + fox->playerName + "> <color=#ff0000>red</color> 9:00:00 PM <Host> kick me \n");
    EXPECT_EQ(ChatDisplay::GetChatLogAsString(), log[0] + log[1] + log[2]);
    // Nor does a name forge a line, in the column or in the log.
    fox->playerName = "Fox\n9:00:00 PM <Host>";
    Receive(1, "hi");
    EXPECT_EQ(Line(3).name, "Fox 9:00:00 PM <Host>");
    EXPECT_EQ(Said(LogLines()[3]), " <Fox 9:00:00 PM <Host>> hi\n");

    // "9:05:07 PM": the hour without a leading zero.
    EXPECT_TRUE(log[0].find(" AM <") != std::string::npos || log[0].find(" PM <") != std::string::npos) << log[0];
    EXPECT_NE(log[0][0], '0');
}

TEST_F(ChatDisplayTest, TheColumnKeepsEightLinesAndTheLogThirty) {
    for (int line = 1; line <= 31; ++line) Receive(1, "line " + std::to_string(line));
    ASSERT_EQ(Chat().CurrentMessages().size(), 8u);
    EXPECT_EQ(Line(0).text, "line 24");
    EXPECT_EQ(Line(7).text, "line 31");
    const std::vector<std::string> log = LogLines();
    ASSERT_EQ(log.size(), 30u);
    EXPECT_EQ(Said(log.front()), " <" + fox->playerName + "> line 2\n");
    // Rows that were dropped must leave the holder before its children are counted.
    RunFrames(1);
    EXPECT_EQ(Chat().GetObject().FindChild("Holder")->ChildCount(), 9) << "eight lines and the input line";
    // Index 8 is the last of nine children: the input line has to stay below the chat lines
    // however many are added.
    EXPECT_EQ(&Chat().GetObject().FindChild("Holder")->Child(8), &Chat().InputLine()->GetObject());
}

TEST_F(ChatDisplayTest, AnEmoteShowsItsPhraseAndIsLoggedWithoutText) {
    Receive(1, "ignored", EmoteMeanings::EMOTE_GoodGame);
    Receive(1, "#&@%!", EmoteMeanings::EMOTE_Explitive);
    // A fixed emote shows its own phrase and ignores the text sent with it, while EMOTE_Explitive
    // shows that text.
    EXPECT_EQ(Line(0).text, "Good game!");
    EXPECT_EQ(Line(1).text, "#&@%!") << "the symbols that the sender's wheel showed";
    const std::vector<std::string> log = LogLines();
    ASSERT_EQ(log.size(), 2u);
    // The log takes the message text as it arrived, not the phrase shown in the column.
    EXPECT_EQ(Said(log[0]), " <" + fox->playerName + "> ignored\n");
    EXPECT_EQ(Said(log[1]), " <" + fox->playerName + "> #&@%!\n");
}

TEST_F(ChatDisplayTest, TheOnlineSettingFiltersWhatIsShownAndSent) {
    GameSettings& settings = GameSettings::GetInstance();
    struct Case {
        OnlineChatEmotes setting;
        bool textShown;
        bool emoteShown;
        // Null means that the message goes out and no refusal is expected.
        const char* refusal;  ///< For typed text.
        const char* emoteRefusal;
    };
    const Case cases[] = {
        {OnlineChatEmotes::ChatAndEmotesOn, true, true, nullptr, nullptr},
        {OnlineChatEmotes::EmotesOnly, false, true, "Chat is switched off in your options: only emotes go out.",
         nullptr},
        {OnlineChatEmotes::ChatAndEmotesOff, false, false, "Chat and emotes are switched off in your options.",
         "Chat and emotes are switched off in your options."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.setting));
        settings.OnlineChatEmotes = test.setting;
        // Empties both the column and the log, so the counts of each case start from zero.
        GameEventManager::SendEvent(ClearChatEvent{});
        Receive(1, "typed");
        Receive(1, "", EmoteMeanings::EMOTE_Hello);
        Receive(1, "%#@&!", EmoteMeanings::EMOTE_Explitive);  // Its symbols are text, yet it counts as an emote.
        std::vector<std::string> texts;
        for (size_t line = 0; line < Chat().CurrentMessages().size(); ++line) texts.push_back(Line(line).text);
        std::vector<std::string> expected;
        if (test.textShown) expected.push_back("typed");
        if (test.emoteShown) expected.insert(expected.end(), {"Hello!", "%#@&!"});
        EXPECT_EQ(texts, expected);
        EXPECT_EQ(ChatDisplay::chatLog.size(), expected.size()) << "only what is shown is logged";

        // What this player sends comes back from the host, unless the setting keeps it here.
        shown->texts.clear();
        // An allowed message takes the way through the host and needs the frames below to come
        // back as a new line. A refused one adds no line, only its message to the player, and the
        // refusals appear in the order of these two calls.
        Chat().NewChatMessage("mine", EmoteMeanings::CHAT_Text, 1);
        Chat().NewChatMessage("", EmoteMeanings::EMOTE_Thanks, 1);
        RunFrames(3);
        std::vector<std::string> refusals;
        if (test.refusal) refusals.push_back(test.refusal);
        if (test.emoteRefusal) refusals.push_back(test.emoteRefusal);
        EXPECT_EQ(shown->texts, refusals);
        // The three cases send 2, 1 and 0 messages on top of the 3, 2 and 0 lines received, so the
        // column ends with 5, 3 and 0.
        const size_t sent = (test.refusal ? 0 : 1) + (test.emoteRefusal ? 0 : 1);
        EXPECT_EQ(Chat().CurrentMessages().size(), expected.size() + sent);
    }
    // The settings are one shared instance, so the last case would otherwise stay in force for
    // later tests.
    settings.OnlineChatEmotes = OnlineChatEmotes::ChatAndEmotesOn;
}

TEST_F(ChatDisplayTest, MutedUnknownAndClearedLinesAreGone) {
    fox->Muted = true;
    Receive(1, "from a muted player");
    // Only the fox has joined, so number 3 belongs to no player and the line has no speaker to
    // show.
    Receive(3, "from nobody here");
    EXPECT_TRUE(Chat().CurrentMessages().empty());
    EXPECT_TRUE(ChatDisplay::chatLog.empty());

    fox->Muted = false;
    Receive(1, "heard");
    ASSERT_EQ(Chat().CurrentMessages().size(), 1u);
    const Ref<ChatUnit> unit = Chat().CurrentMessages()[0];
    GameEventManager::SendEvent(ClearChatEvent{});
    // The column and its list are cleared by the event, but the row's object is checked only after
    // a frame, when the Ref to it must read as gone.
    RunFrames(1);
    EXPECT_FALSE(unit);
    EXPECT_TRUE(Chat().CurrentMessages().empty());
    EXPECT_TRUE(ChatDisplay::chatLog.empty());
    EXPECT_FALSE(Chat().InChatMode());
}

TEST_F(ChatDisplayTest, NoticesShowTheirNameOrOnlyTheirText) {
    const Color system = GameSettings::GetInstance().SystemColor;
    // These lines are put into the column directly and not through a received message. Even with a
    // valid player number and a name, such a line gets no portrait and no colon.
    Chat().DisplayNewMessage({.NetworkNumber = 1,
                              .UserName = fox->playerName,
                              .UserNameColor = Color::White,
                              .Message = "joined the game.",
                              .MessageColor = system});
    // No name, number or message colour is given here, so the name's colour is the only one that
    // the text can take.
    Chat().DisplayNewMessage({.UserNameColor = system, .Message = "The host changed the rules."});
    const ShownLine joined = Line(0);
    EXPECT_EQ(joined.name, fox->playerName);
    EXPECT_FALSE(joined.portrait);
    EXPECT_FALSE(joined.colon);
    EXPECT_EQ(joined.textColor, system);
    const ShownLine rules = Line(1);
    EXPECT_EQ(rules.name, "");
    EXPECT_FALSE(rules.portrait);
    EXPECT_EQ(rules.text, "The host changed the rules.");
    EXPECT_EQ(rules.textColor, system) << "a nameless line takes the name's colour";
    EXPECT_TRUE(ChatDisplay::chatLog.empty()) << "notices are not logged";
}

TEST_F(ChatDisplayTest, TheColumnComesUpQuicklyAndFadesAfterItsTime) {
    Receive(1, "hello");
    RunSeconds(0.5);
    EXPECT_EQ(Chat().Opacity(), 1) << "it comes up ten times as fast as it fades";
    RunSeconds(5);
    // 5.5 s after the line arrived the fade must be under way but not finished, and 1.2 s later it
    // must be complete.
    EXPECT_GT(Chat().Opacity(), 0);
    EXPECT_LT(Chat().Opacity(), 1);
    RunSeconds(1.2);
    EXPECT_EQ(Chat().Opacity(), 0);
}

TEST(ChatUnitColors, TurnIntoHexAndBack) {
    // Half of 255 is 127.5, which rounds up to 128, hex 80. The alpha digits are always written,
    // even for an opaque colour.
    EXPECT_EQ(ChatUnit::ColorToHex({1, 0.5f, 0, 1}), "#FF8000FF");
    EXPECT_EQ(ChatUnit::ColorToHex(Color::Clear), "#00000000");
}

// Unlike a colour in an asset, the "#" may be left out, alpha digits are passed over, and a pair that cannot be
// read, or is missing, gives that channel nothing rather than an error.
TEST(ChatUnitColors, ReadTheFirstThreePairsOfHexDigitsAsAnOpaqueColour) {
    struct Case {
        const char* text;
        int r, g, b;
    };
    // Only one leading # is skipped. In "##2F8FE0" the pairs are therefore "#2", which cannot be
    // read and gives 0, then "F8" and "FE". A pair with one bad digit, such as "2G", is lost
    // whole, and so is the single 8 at the end of "#2F8".
    const Case cases[] = {
        {"#2F8FE0", 0x2f, 0x8f, 0xe0},
        {"2f8fe0", 0x2f, 0x8f, 0xe0},
        {"#2F8FE080", 0x2f, 0x8f, 0xe0},
        {"#2F8FE0 and more", 0x2f, 0x8f, 0xe0},
        {"#2F8F", 0x2f, 0x8f, 0},
        {"#2F8", 0x2f, 0, 0},
        {"#zz8FE0", 0, 0x8f, 0xe0},
        {"#2G8FE0", 0, 0x8f, 0xe0},
        {"##2F8FE0", 0, 0xf8, 0xfe},
        {"#zz", 0, 0, 0},
        {"#", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Alpha is expected to be 1 in every case, also for "#2F8FE080", whose last pair would
        // otherwise make it about half.
        EXPECT_EQ(ChatUnit::HexToColor(c.text), (Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1})) << c.text;
    }
}

}  // namespace
}  // namespace brambleton
