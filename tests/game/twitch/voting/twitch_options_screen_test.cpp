// The stream's settings on the treehouse tablet, between a host and a client.

#include <gtest/gtest.h>

#include <optional>

#include "engine/assets/template.h"
#include "engine/input/key_code.h"
#include "engine/scene/object.h"
#include "engine/system/preferences.h"
#include "engine/ui/text_field.h"
#include "game/core/rules/game_settings.h"
#include "game/tablet/overlays/tablet_modal_overlay.h"
#include "game/tablet/screens/tablet_twitch_options_screen.h"
#include "game/tablet/tablet.h"
#include "game/tablet/widgets/tablet_styled_object.h"
#include "game/tablet/widgets/tablet_text_label.h"
#include "game/twitch/twitch_chat_controller.h"
#include "support/irc_server.h"
#include "support/session_test.h"

namespace brambleton {
namespace {

class TwitchOptionsScreenTest : public SessionTest {
protected:
    TwitchOptionsScreenTest() : SessionTest(2) {}

    ~TwitchOptionsScreenTest() override {
        if (controller) controller->GetObject().DestroyNow();
        settings = kept;
    }

    static Object& Part(const std::string& path) {
        Object& screen = *TheTablet().GetObject().FindChild("Glass/Content/Main/Bottom/TwitchOptionsScreen");
        return path.empty() ? screen : *screen.FindChild(path);
    }
    static TabletTwitchOptionsScreen& Screen() { return *Part("").Find<TabletTwitchOptionsScreen>(); }
    static std::string Shown(const std::string& path) { return Part(path).Find<TabletTextLabel>()->text(); }

    GameSettings& settings = GameSettings::GetInstance();
    const GameSettings kept = GameSettings::GetInstance();
    Ref<TwitchChatController> controller;
};

TEST_F(TwitchOptionsScreenTest, TheHostSetsUpTheVoteAndAClientIsToldThatTheHostDoes) {
    settings.enableTwitchVoting = true;
    settings.twitchChannelName = "";
    controller = Template<TwitchChatController>("twitch/controller").Instantiate();
    EnterTreehouseAtTablet([] { return &Screen(); });
    peers.Meet();
    RunFrames(3);
    const bool host = peers.IsHost();
    std::optional<IrcServer> irc;
    if (host) {
        irc.emplace();
        irc->UseForChat();
        Preferences::SetText("twitchApiAddress", "http://127.0.0.1:1");  // Nothing answers the channel check.
    }
    EXPECT_EQ(Part("Settings").IsActive(), host);
    EXPECT_EQ(Part("HostOnly").IsActive(), !host);
    ScreenshotAtBothSizes(host ? "twitch_options_host" : "twitch_options_client");
    peers.Meet();
    if (!host) return;

    EXPECT_EQ(Shown("Settings/Switches/Voting/Value"), "On");
    EXPECT_EQ(Screen().MarkState(), TabletTwitchOptionsScreen::CheckMarkState::Hidden) << "no channel is named";

    // Typing a name clears a refusal at once, and the name is kept when the typing ends.
    controller->invalidChannelFlag = true;
    Screen().OnClickChannelNameInput(nullptr);
    RunFrames();
    Type("h");
    EXPECT_FALSE(controller->invalidChannelFlag);
    Type("edgehogs");
    Tap(KeyCode::Return);
    RunFrames(2);
    EXPECT_EQ(settings.twitchChannelName, "hedgehogs");
    EXPECT_EQ(Screen().MarkState(), TabletTwitchOptionsScreen::CheckMarkState::Connecting) << "the channel is joined";
    controller->OnReceiveServerMessage(":tmi.twitch.tv ROOMSTATE #hedgehogs");
    RunFrames();
    EXPECT_EQ(Screen().MarkState(), TabletTwitchOptionsScreen::CheckMarkState::Success);
    controller->currentChannelConnected = false;
    controller->tryingToConnect = false;
    RunFrames();
    EXPECT_EQ(Screen().MarkState(), TabletTwitchOptionsScreen::CheckMarkState::Failure);
    EXPECT_TRUE(Part("Settings/Switches/Chat").IsActive());

    // The line opens the rule dialog, which hands its choice back to the screen.
    Screen().OpenModalOverlay(TabletRule::TwitchVotingEnabled);
    RunSeconds(0.5);
    TabletModalOverlay& dialog = *TheTablet().modalOverlay;
    ASSERT_TRUE(dialog.IsOpen());
    Screenshot("twitch_options_dialog");
    dialog.OnSelectChoice(0);
    dialog.OnAccept();
    RunSeconds(0.5);
    EXPECT_EQ(settings.twitchChannelName, "") << "switching the vote off forgets the channel";
    EXPECT_EQ(Part("Settings/Channel/Field").Find<TextField>()->Text(), "");
    EXPECT_TRUE(Part("Settings/Channel").Find<TabletDisableGroup>()->Disabled());
    EXPECT_EQ(Shown("Settings/Switches/Voting/Value"), "Off");
    EXPECT_FALSE(Part("Settings/Switches/Chat").IsActive()) << "the chat goes with the vote";
    Screen().SetTwitchVotingEnabled(true);
    RunFrames(2);
    EXPECT_FALSE(Part("Settings/Channel").Find<TabletDisableGroup>()->Disabled());
    EXPECT_EQ(Part("Settings/Channel/Field").Find<TextField>()->Text(), "");

    Screen().SetTwitchChatDisplay(true);
    EXPECT_TRUE(settings.showTwitchChat);
    EXPECT_EQ(Shown("Settings/Switches/Chat/Value"), "On");
}

}  // namespace
}  // namespace brambleton
