/*
 * Runs the game's side channel client against a real relay process, and against small servers that
 * answer wrongly, and checks what the caller hears. Each exchange adds or removes one player of a
 * lobby, in one enciphered message each way. Exchange starts it, runs frames until the connection
 * has closed and gives back what the callback received. The key and the relay's address come from
 * the preferences and the game settings, so tests change those between exchanges.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "../misbehaving_server.h"
#include "engine/system/files/preferences.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/online/matchmaking/relay_constants.h"
#include "game/online/matchmaking/server_connection_data.h"
#include "game/online/relay/side_channel/relay_client.h"
#include "game/online/relay/side_channel/relay_messages.h"
#include "game/online/relay/side_channel_codec.h"
#include "server/relay_roles.h"
#include "support/expected_log.h"
#include "support/playtest.h"
#include "support/temporary_folder.h"

namespace brambleton {
namespace {

/// What one exchange ended with.
struct Heard {
    // Counts the callbacks. A failed exchange leaves the other two fields just as they start, so
    // only this tells a reported failure from no report at all.
    int times = 0;
    bool success = false;
    std::string response;
};

class SideChannelClientTest : public Playtest {
protected:
    void SetUp() override {
        Preferences::SetText("relaySideChannelKey", TestSideChannelKey);
        StartIn("Empty");
        // Made anew for each test, so that a test may change the port in it or drop it altogether.
        GameSettings::GetInstance().RelayServerConnectionData =
            std::make_shared<ServerConnectionData>("127.0.0.1", roles.RelayPort());
    }

    /// Starts an exchange and runs frames until its connection has closed.
    std::shared_ptr<Heard> Exchange(bool adding, const std::string& player, const std::string& lobby = "RLY7") {
        auto heard = std::make_shared<Heard>();
        // The callback holds its own share of the record, so it stays valid even if it is called
        // after this function has returned.
        RelayClient::Instance().AddOrRemoveMPSDPlayer(adding, player, "Player " + player, "", lobby, "", "",
                                                      [heard](bool success, const std::string& response) {
                                                          ++heard->times;
                                                          heard->success = success;
                                                          heard->response = response;
                                                      });
        // Also true at once when no connection was ever opened, as when no relay is known.
        EXPECT_TRUE(WaitForBackground([] { return RelayClient::Instance().OpenConnections() == 0; }));
        // Leaves room for a late callback, or a wrong second one, to be counted before the caller
        // looks.
        RunFrames(2);
        return heard;
    }

    // A member is built before SetUp runs, so the relay's port is known there. It expects the test
    // key, which SetUp gives to the game.
    RolesProcess roles{Store::SQLite};
};

TEST_F(SideChannelClientTest, TheRelayAddsAndRemovesPlayersOfALobbyAndEachExchangeAnswersOnce) {
    // The four exchanges build on each other: the relay remembers p1 between connections, so their
    // order decides each answer.
    const auto added = Exchange(true, "p1");
    EXPECT_EQ(added->times, 1);
    EXPECT_TRUE(added->success);
    EXPECT_EQ(added->response, "Player added to lobby RLY7");

    const auto again = Exchange(true, "p1");
    EXPECT_TRUE(again->success);
    EXPECT_EQ(again->response, "Player already in lobby RLY7");

    const auto removed = Exchange(false, "p1");
    EXPECT_TRUE(removed->success);
    EXPECT_EQ(removed->response, "Player removed from lobby RLY7");

    // The relay answers a refusal as an answer.
    const auto notThere = Exchange(false, "p1");
    EXPECT_EQ(notThere->times, 1);
    EXPECT_FALSE(notThere->success);
    EXPECT_EQ(notThere->response, "Player not in lobby RLY7");
}

TEST_F(SideChannelClientTest, AnExchangeThatGetsNoAnswerOfItsOwnEndsWithFalseAndNothing) {
    struct Case {
        const char* name;
        std::string gameKey;  ///< What the game enciphers with.
        int relayPort;        ///< 0 for the real one.
        const char* logged;
    };
    const DeadPort nobody;
    // The first key has a valid length but is not the relay's, so the message goes out and cannot
    // be read there. The key of 31 characters is refused by the cipher on the game's side. In the
    // last case the key is right and nobody listens.
    const Case cases[] = {
        {"another key", std::string(32, 'k'), 0, nullptr},
        {"a key of 31 characters", TestSideChannelKey.substr(0, 31), 0, nullptr},
        {"no relay", TestSideChannelKey, nobody.Port(), nullptr},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Preferences::SetText("relaySideChannelKey", testCase.gameKey);
        if (testCase.relayPort) GameSettings::GetInstance().RelayServerConnectionData->port = testCase.relayPort;
        const auto heard = Exchange(true, "p2");
        EXPECT_EQ(heard->times, 1);
        EXPECT_FALSE(heard->success);
        EXPECT_EQ(heard->response, "");
        // Puts the real port back, since a later case with port 0 relies on finding it there.
        GameSettings::GetInstance().RelayServerConnectionData->port = roles.RelayPort();
    }

    // Without a relay for the session nothing starts, and nobody hears of it.
    Preferences::SetText("relaySideChannelKey", TestSideChannelKey);
    // The right key was restored first, so the lack of a relay is the only reason left for the
    // refusal.
    GameSettings::GetInstance().RelayServerConnectionData.reset();
    ExpectedLog refused("The side channel could not start: no relay server is known for this session");
    const auto heard = Exchange(true, "p3");
    EXPECT_EQ(heard->times, 0);
}

TEST_F(SideChannelClientTest, AnAnswerTooLongBadlyEncipheredOrPaddedOrForAnotherRequestIsNoAnswer) {
    // Puts the length before the payload and gives the bytes as a string, zeros included, for the
    // test server to send as they are.
    const auto framed = [](const std::string& payload) {
        const std::vector<uint8_t> frame = SideChannelFrames::Encode(payload);
        return std::string(frame.begin(), frame.end());
    };
    const auto answer = [](const char* id) {
        return nlohmann::json{{"ID", id}, {"IsSuccess", true}, {"Response", "done"}}.dump();
    };
    const std::vector<uint8_t> padding = BadlyPaddedCipher(TestSideChannelKey);
    // The length goes out with its highest byte first: 0x20 * 256 + 1 = 8193. A list of characters
    // keeps the leading zeros, where a plain literal would end at the first.
    std::string tooLong = {0, 0, 0x20, 0x01};  // 8193 bytes announced, and sent
    tooLong.resize(4 + 8193, 'A');
    struct Case {
        const char* name;
        std::string frame;
        bool answered;
    };
    // The sound answer shows that this small relay can be heard at all, so the refusals come from
    // the frames. The last one is enciphered correctly and reports success, but its ID belongs to
    // a removal while the exchange adds a player.
    const Case cases[] = {
        {"a sound answer", framed(*CryptoEngine::AesEncrypt(answer("AddPlayerToMPSD"), TestSideChannelKey)), true},
        {"over the largest size", tooLong, false},
        {"another key", framed(*CryptoEngine::AesEncrypt(answer("AddPlayerToMPSD"), std::string(32, 'k'))), false},
        {"bad padding", framed(Base64Encode(padding)), false},
        {"not Base64", framed("not Base64 at all!"), false},
        {"another request's", framed(*CryptoEngine::AesEncrypt(answer("RemovePlayerFromMPSD"), TestSideChannelKey)),
         false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A relay of no one's that reads the request and answers with the frame.
        MisbehavingServer relay(
            [&](int socket, const std::string&) { MisbehavingServer::Send(socket, testCase.frame); });
        GameSettings::GetInstance().RelayServerConnectionData->port = relay.Port();
        const auto heard = Exchange(true, "p6");
        EXPECT_EQ(heard->times, 1);
        EXPECT_EQ(heard->success, testCase.answered);
        EXPECT_EQ(heard->response, testCase.answered ? "done" : "");
    }
}

TEST_F(SideChannelClientTest, WithoutAKeyOfItsOwnTheGameTakesTheOneThatOurServerOnThisMachineKeeps) {
    // SetUp stored a key of the game's own, which would be taken before any file.
    Preferences::Remove("relaySideChannelKey");
    // A home of the test's own, where `./play --server` would keep its key.
    const TemporaryFolder home;
    // Must be set before the path is asked for. It holds for the whole process, so it is removed
    // again at the end.
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    const std::filesystem::path kept = RelayConstants::LocalServerKeyFile();
    EXPECT_EQ(kept, home.Path() / "brambleton/server/side-channel.key");
    // The relay is running and reachable, so only the missing key can make this fail.
    EXPECT_FALSE(Exchange(true, "p4")->success) << "no server has run here";

    std::filesystem::create_directories(kept.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // exchange reads it. The line end after the key must not count as part of it, or the key would
    // have 33 characters.
    std::ofstream(kept) << TestSideChannelKey << "\n";
    EXPECT_TRUE(Exchange(true, "p4")->success);

    // A file that the settings name stands in for it, and a key of the game's own for both.
    const std::filesystem::path named = home.Path() / "elsewhere.key";
    // A wrong key on purpose: the local file still holds the right one, so a failure proves that
    // the named file was used. In the same way the success after it proves that the game's own key
    // goes before this file.
    std::ofstream(named) << std::string(32, 'k') << "\n";
    Preferences::SetText("relaySideChannelKeyFile", named.string());
    EXPECT_FALSE(Exchange(true, "p5")->success);
    Preferences::SetText("relaySideChannelKey", TestSideChannelKey);
    EXPECT_TRUE(Exchange(true, "p5")->success);
    unsetenv("XDG_DATA_HOME");
}

TEST_F(SideChannelClientTest, TheRequestCarriesThisEditionsPlatformAndEmptyConsoleFields) {
    MPSDRequestMessage request("AddPlayerToMPSD");
    request.PlayerID = "p1";
    request.PlayerName = "Ann";
    request.LobbyCode = "RLY7";
    // The ordered type keeps the fields as they were written; the plain one would sort them and
    // hide a change of order.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(request.ToString());
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"ID", "RuntimePlatform", "PlayerID", "PlayerName", "XToken", "LobbyCode",
                                              "GamesparksLobby", "SecureDeviceAddress"}));
    EXPECT_EQ(json["RuntimePlatform"], 11);
    EXPECT_EQ(json["XToken"], "");

    // An answer to another request, or one that is not JSON, reads as no answer of this kind.
    const std::optional<RelayMessage> other = RelayMessage::ToMessage(R"({"ID": "RemovePlayerFromMPSD"})");
    ASSERT_TRUE(other);
    EXPECT_NE(other->ID, "AddPlayerToMPSD");
    EXPECT_FALSE(MPSDResponseMessage::ToMessage("not json"));
    // A value of the wrong type does not make the message unreadable. It reads as false, so a text
    // such as "yes" cannot pass for success.
    const std::optional<MPSDResponseMessage> odd = MPSDResponseMessage::ToMessage(R"({"IsSuccess": "yes"})");
    ASSERT_TRUE(odd);
    EXPECT_FALSE(odd->IsSuccess);
}

}  // namespace
}  // namespace brambleton
