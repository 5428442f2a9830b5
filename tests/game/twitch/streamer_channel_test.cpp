/*
 * Boots the whole game and follows the streamer's channel name from the settings into a real IRC
 * channel. The web API's answer and the chat address are in place before the boot, and after it
 * the test turns voting on and sets the name. Other viewers on the server then tell whether the
 * game's guest is in the channel, before and after a server restart.
 */
#include <gtest/gtest.h>

#include "engine/system/files/preferences.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/menus/buttons/pickable_network_button.h"
#include "game/online/relay/service_test_support.h"
#include "game/twitch/chat/twitch_chat_client.h"
#include "game/twitch/chat/twitch_chat_server_connection.h"
#include "game/twitch/twitch_chat_controller.h"
#include "support/irc_server.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

constexpr const char* guest = TwitchChatterBRT::TwitchChatServerConnection::C_ANONYMOUS_USER_NAME;

/// The whole game, with the stream's chat on a real IRC server and its web API answered by a stand-in.
class StreamerChannelTest : public Playtest {
protected:
    void SetUp() override {
        // Any login gets the same id back with its own name: "streamer" gives
        // {"data":[{"id":"7","login":"streamer"}]}. The doubled braces are fmt's way to write
        // single ones.
        api.server.Get("/helix/users", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(
                fmt::format(R"({{"data":[{{"id":"7","login":"{}"}}]}})", request.get_param_value("login")),
                "application/json");
        });
        Preferences::SetText("twitchApiAddress", api.Origin());
        server.UseForChat();
        Boot();
        ASSERT_TRUE(WaitForScene("MainMenu"));
    }

    static bool Lists(IrcViewer& viewer, const std::string& nick) {
        const std::vector<std::string> names = viewer.Names("streamer");
        return std::ranges::find(names, nick) != names.end();
    }

    TestHttpServer api;
    IrcServer server;
};

TEST_F(StreamerChannelTest, TheChannelOfTheStreamingPageIsJoinedAndJoinedAgainAfterTheServerComesBack) {
    ASSERT_NE(TwitchChatController::Instance(), nullptr);
    IrcViewer viewer(server, "viewer1");
    viewer.Join("streamer");
    GameSettings::GetInstance().enableTwitchVoting = true;
    PickableNetworkButton::SetTwitchChannelName("Streamer");
    // The client may not exist yet, so the instance is tested before it is asked.
    ASSERT_TRUE(
        WaitForBackground([&] { return TwitchChatClient::Instance() && TwitchChatClient::Instance()->isConnected(); }));
    RunFrames(2);
    // An IRC line starts with its sender as ":nick!", so this waits for a line that the guest
    // caused.
    EXPECT_NE(viewer.WaitFor(fmt::format(":{}!", guest)), "");
    EXPECT_TRUE(Lists(viewer, guest));

    server.Stop();
    ASSERT_TRUE(WaitForBackground([&] { return !TwitchChatClient::Instance()->isConnected(); }));
    RunSeconds(3);
    server.Start();
    ASSERT_TRUE(WaitForBackground([&] { return TwitchChatClient::Instance()->isConnected(); }, 40));
    RunFrames(2);
    // The first viewer was logged in to the server before it stopped, so a new one asks for the
    // names.
    IrcViewer returning(server, "viewer2");
    returning.Join("streamer");
    EXPECT_TRUE(Lists(returning, guest));
}

}  // namespace
}  // namespace brambleton
