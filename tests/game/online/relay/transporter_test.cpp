#include "game/online/matchmaking/transporter.h"

#include <gtest/gtest.h>

#include "engine/net/net.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/online/matchmaking/server_connection_data.h"
#include "support/own_process.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

using TransporterTest = Playtest;

TEST_F(TransporterTest, ARunningSessionKeepsItsTransportAndLaterOnesWithoutTheRelayStillGoStraight) {
    // The relay's transport is put in place once for the run, so an earlier test in this process may have done it.
    if (RanInAProcessOfItsOwn()) return;
    StartIn("Empty");
    ASSERT_TRUE(Net::StartHost(0));
    Transporter::Instance().Initialize();
    EXPECT_FALSE(Transporter::Instance().IsInstalled());
    Net::Stop();
    RunFrames(2);

    Transporter::Instance().Initialize();
    EXPECT_TRUE(Transporter::Instance().IsInstalled());
    // A session that does not use the relay, though a relay server is known, listens on its own port.
    GameSettings& settings = GameSettings::GetInstance();
    settings.UseRelay = false;
    settings.RelayServerConnectionData = std::make_shared<ServerConnectionData>("127.0.0.1", 9);
    // What a relay said of this machine in an earlier session does not name it in one without a relay.
    settings.matchInfo = OnlineOptions::MatchInfo{.nodeId = 2};
    ASSERT_TRUE(Net::StartHost(0));
    EXPECT_NE(Net::ListeningPort(), 0);
    EXPECT_FALSE(settings.matchInfo);
    EXPECT_FALSE(Transporter::Instance().AwaitingHostAddress());
    Net::Stop();
    RunFrames(2);

    // One that uses it but has no lobby code has nowhere to go through, and so also goes straight.
    settings.UseRelay = true;
    ASSERT_TRUE(Net::StartHost(0));
    EXPECT_FALSE(Transporter::Instance().AwaitingHostAddress());
    Net::Stop();
}

}  // namespace
}  // namespace brambleton
