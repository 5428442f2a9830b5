/*
 * Sends requests from the game's relay client to a relay process started for the test. SetUp
 * points the game's settings at that relay, each case stores a key in the preferences, and Ask
 * then makes one request and waits until it is over.
 */
#include <gtest/gtest.h>

#include "engine/system/preferences.h"
#include "game/core/rules/game_settings.h"
#include "game/online/matchmaking/server_connection_data.h"
#include "game/online/relay/side_channel/relay_client.h"
#include "server/relay_roles.h"
#include "support/playtest.h"

// The game's own side-channel client, speaking to a real relay of ours.

namespace brambleton {
namespace {

class SideChannelClientTest : public Playtest {
protected:
    SideChannelClientTest() : roles(Store::SQLite) {}

    void SetUp() override {
        StartIn("Empty");
        auto relay = std::make_shared<ServerConnectionData>();
        relay->ip = "127.0.0.1";
        relay->port = roles.RelayPort();
        GameSettings::GetInstance().RelayServerConnectionData = relay;
    }

    // ended tells an answer of failure from no answer at all, since success is false in both.
    struct Result {
        bool ended = false;
        bool success = false;
        std::string response;
    };

    /// Asks the relay to add (or remove) a player, and waits for the answer.
    Result Ask(bool adding, const std::string& lobby) {
        // Shared with the callback, which may still run after the wait below has given up and this
        // function has returned.
        auto result = std::make_shared<Result>();
        RelayClient::Instance().AddOrRemoveMPSDPlayer(adding, "player-7", "Wren", "", lobby, "", "",
                                                      [result](bool success, const std::string& response) {
                                                          *result = {true, success, response};
                                                      });
        EXPECT_TRUE(WaitForBackground([&] { return result->ended; }, 10));
        // Also waits for the connection to close, so that the next request does not begin while
        // this one is still open.
        EXPECT_TRUE(WaitForBackground([] { return RelayClient::Instance().OpenConnections() == 0; }, 10));
        return *result;
    }

    RolesProcess roles;
};

TEST_F(SideChannelClientTest, TheRelayAddsAndRemovesPlayersThatTheGameAsksFor) {
    // Stored before Ask, as the request is made under the key set at that time.
    Preferences::SetText("relaySideChannelKey", TestSideChannelKey);
    const Result added = Ask(true, "FERN");
    EXPECT_TRUE(added.success);
    EXPECT_EQ(added.response, "Player added to lobby FERN");
    const Result removed = Ask(false, "FERN");
    EXPECT_TRUE(removed.success);
    EXPECT_EQ(removed.response, "Player removed from lobby FERN");
}

TEST_F(SideChannelClientTest, UnderAnotherKeyTheRelayGivesNoAnswer) {
    Preferences::SetText("relaySideChannelKey", std::string(32, 'q'));
    const Result refused = Ask(true, "FERN");
    // Ask itself expects the callback to have run, so a refusal must still end the request, with
    // an empty response.
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.response, "");
}

}  // namespace
}  // namespace brambleton
