// The stream's settings on the treehouse tablet, between a host and a client.

#include <gtest/gtest.h>

#include <optional>

#include "engine/assets/template.h"
#include "engine/input/key_code.h"
#include "engine/scene/objects/object.h"
#include "engine/scene/scene.h"
#include "engine/system/files/preferences.h"
#include "engine/ui/text_field.h"
#include "game/core/platform/platform_services.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/input_event.h"
#include "game/tablet/overlays/tablet_modal_overlay.h"
#include "game/tablet/screens/tablet_twitch_options_screen.h"
#include "game/tablet/tablet.h"
#include "game/tablet/widgets/tablet_styled_object.h"
#include "game/tablet/widgets/tablet_text_label.h"
#include "game/twitch/twitch_chat_controller.h"
#include "support/irc_server.h"
#include "support/session_test.h"
#include "twitch_vote_scope.h"

namespace brambleton {
namespace {

/// The platform's services as the game has them, noting each request for the on-screen keyboard.
class KeyboardRequests : public IPlatformServices {
public:
    // The services in place are noted before this object installs itself. The other way round,
    // each call passed on would come back here without end.
    KeyboardRequests() : real(IPlatformServices::Get()) { Install(*this); }
    ~KeyboardRequests() { Install(real); }

    bool BootStarted() const override { return real.BootStarted(); }
    bool AssetLoaderBusy() const override { return real.AssetLoaderBusy(); }
    void LoadScene(const std::string& name, std::function<void(bool)> answer) override {
        real.LoadScene(name, std::move(answer));
    }
    bool AudioMuted() const override { return real.AudioMuted(); }
    bool HidesUserLevels() const override { return real.HidesUserLevels(); }
    bool UGCRestricted() const override { return real.UGCRestricted(); }
    // Notes the cursor, null for an edit begun without one, and still passes the request on.
    void OpenVirtualKeyboard(const Cursor* cursor, int x, int y, int width, int height) override {
        cursors.push_back(cursor);
        real.OpenVirtualKeyboard(cursor, x, y, width, height);
    }
    void LinkClicked(SocialLink link, const std::string& url) override { real.LinkClicked(link, url); }
    void MatchJoined(const std::string& guid, bool byCode, bool crossPlatform) override {
        real.MatchJoined(guid, byCode, crossPlatform);
    }
    SignInService& SignIn() override { return real.SignIn(); }
    void UpdateSignInCode(const std::string& code) override { real.UpdateSignInCode(code); }

    // Kept only to be compared, in the order of the requests.
    std::vector<const Cursor*> cursors;

private:
    IPlatformServices& real;
};

class TwitchOptionsScreenTest : public SessionTest, protected TwitchVoteScope {
protected:
    TwitchOptionsScreenTest() : SessionTest(2) {}

    // The path starts at the options screen, and an empty one gives the screen itself. It must
    // name an existing child; one that is switched off is found too, as the checks on IsActive
    // need.
    static Object& Part(const std::string& path) {
        Object& screen = *TheTablet().GetObject().FindChild("Glass/Content/Main/Bottom/TwitchOptionsScreen");
        return path.empty() ? screen : *screen.FindChild(path);
    }
    static TabletTwitchOptionsScreen& Screen() { return *Part("").Find<TabletTwitchOptionsScreen>(); }
    static std::string Shown(const std::string& path) { return Part(path).Find<TabletTextLabel>()->text(); }
};

// Both peers run this body. The client only checks that it sees the note about the host in place
// of the settings; everything after its return is the host's.
TEST_F(TwitchOptionsScreenTest, TheHostSetsUpTheVoteAndAClientIsToldThatTheHostDoes) {
    // The vote is on but no channel is named, which is why the check mark is hidden at first.
    rules.enableTwitchVoting = true;
    rules.twitchChannelName = "";
    controller = Template<TwitchChatController>("twitch/controller").Instantiate();
    EnterTreehouseAtTablet([] { return &Screen(); });
    peers.Meet();
    RunFrames(3);
    const bool host = peers.IsHost();
    // Declared outside the branch so that the server lives until the test ends; the client never
    // starts one.
    std::optional<IrcServer> irc;
    if (host) {
        irc.emplace();
        irc->UseForChat();
        Preferences::SetText("twitchApiAddress", "http://127.0.0.1:1");  // Nothing answers the channel check.
    }
    EXPECT_EQ(Part("Settings").IsActive(), host);
    EXPECT_EQ(Part("HostOnly").IsActive(), !host);
    ScreenshotAtBothSizes(host ? "twitch_options_host" : "twitch_options_client");
    // Stands before the client's return, so both peers call Meet equally often.
    peers.Meet();
    if (!host) return;

    EXPECT_EQ(Shown("Settings/Switches/Voting/Value"), "On");
    EXPECT_EQ(Screen().MarkState(), TabletTwitchOptionsScreen::CheckMarkState::Hidden) << "no channel is named";

    // Typing a name clears a refusal at once, and the name is kept when the typing ends.
    // A cursor presses the field.
    KeyboardRequests keyboard;
    const Ref<PickCursor> cursor = Template<PickCursor>("cursors/pick_cursor").Instantiate();
    const Vec3 field = Part("Settings/Channel/Field").Position();
    // The cursor presses with its point, which lies apart from the object's origin. Taking that
    // offset away puts the point on the field: with the field at 5 and the point 1 beyond the
    // origin, the object goes to 4.
    cursor->GetObject().SetPosition(field - (cursor->cursorPoint->Position() - cursor->GetObject().Position()));
    RunFrames(3);
    // A press and its release, each with a frame in which to take effect.
    for (const bool held : {true, false}) {
        InputEvent press(1, InputKey::Accept, held, true);
        cursor->ReceiveEvent(press);
        RunFrames();
    }
    // The refusal is set by hand, as no service answers the check here. The click without a cursor
    // begins the second edit, which gives the null in the list below.
    controller->invalidChannelFlag = true;
    Screen().OnClickChannelNameInput(nullptr);
    RunFrames();
    EXPECT_EQ(keyboard.cursors, (std::vector<const Cursor*>{cursor.Get(), nullptr}))
        << "each edit asks for the on-screen keyboard";
    // One letter goes first, to show that the refusal is cleared by the first key and not only
    // when the typing ends.
    Type("H");
    EXPECT_FALSE(controller->invalidChannelFlag);
    Type("edgeHogs");
    Tap(KeyCode::Return);
    RunFrames(2);
    // The rule keeps the name as typed; only the channel that is joined is in lower case.
    EXPECT_EQ(rules.twitchChannelName, "HedgeHogs");
    EXPECT_EQ(controller->CurrentChannel(), "hedgehogs") << "the channel is joined in lower case";
    EXPECT_EQ(Screen().MarkState(), TabletTwitchOptionsScreen::CheckMarkState::Connecting) << "the channel is joined";

    // Only the room state of that channel, as the server's own command, says that it is joined.
    for (const char* line : {":tmi.twitch.tv ROOMSTATE #HedgeHogs", ":tmi.twitch.tv ROOMSTATE #hedgehogs2",
                             ":tmi.twitch.tv 332 guest #hedgehogs :ROOMSTATE #hedgehogs",
                             ":tmi.twitch.tv NOTICE #hedgehogs :ROOMSTATE #hedgehogs"}) {
        // The four lines miss in turn by the case of the name, by a longer name that begins with
        // the right one, and twice by carrying the words only as the text of another command.
        controller->OnReceiveServerMessage(line);
        RunFrames();
        EXPECT_EQ(Screen().MarkState(), TabletTwitchOptionsScreen::CheckMarkState::Connecting) << line;
    }
    // Tags before the server's name do not stand in the way.
    controller->OnReceiveServerMessage("@emote-only=0;slow=0 :tmi.twitch.tv ROOMSTATE #hedgehogs");
    RunFrames();
    EXPECT_EQ(Screen().MarkState(), TabletTwitchOptionsScreen::CheckMarkState::Success);
    // With a channel named but neither joined nor being tried, the mark shows a failure.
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
    // Choice 0 switches the rule off, but it takes effect through OnAccept.
    dialog.OnSelectChoice(0);
    dialog.OnAccept();
    RunSeconds(0.5);
    EXPECT_EQ(rules.twitchChannelName, "") << "switching the vote off forgets the channel";
    EXPECT_EQ(Part("Settings/Channel/Field").Find<TextField>()->Text(), "");
    EXPECT_TRUE(Part("Settings/Channel").Find<TabletDisableGroup>()->Disabled());
    EXPECT_EQ(Shown("Settings/Switches/Voting/Value"), "Off");
    EXPECT_FALSE(Part("Settings/Switches/Chat").IsActive()) << "the chat goes with the vote";
    // Switching the vote on again frees the field but does not bring back the former name.
    Screen().SetTwitchVotingEnabled(true);
    RunFrames(2);
    EXPECT_FALSE(Part("Settings/Channel").Find<TabletDisableGroup>()->Disabled());
    EXPECT_EQ(Part("Settings/Channel/Field").Find<TextField>()->Text(), "");

    // Back closes an open dialog, and leaves the screen to the tablet otherwise.
    Screen().OpenModalOverlay(TabletRule::TwitchChatDisplay);
    RunSeconds(0.5);
    // True means that the screen used the press, here to close the dialog; false leaves it to the
    // tablet.
    EXPECT_TRUE(Screen().OnPressBack(nullptr));
    RunSeconds(0.5);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_FALSE(Screen().OnPressBack(nullptr));

    Screen().SetTwitchChatDisplay(true);
    EXPECT_TRUE(rules.showTwitchChat);
    EXPECT_EQ(Shown("Settings/Switches/Chat/Value"), "On");
}

}  // namespace
}  // namespace brambleton
