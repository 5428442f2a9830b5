/*
 * Points the game's own region service client at a process that runs the region service and a
 * relay, and checks what the client makes of the answers. The fixture starts the process and waits
 * for the relay, then sets the addresses that the client asks. A test hands the client an object
 * to fill, and Run gives the outcome, whose failure text is empty on success. The suite runs once
 * with protobuf and once with JSON.
 */
#include <gtest/gtest.h>

#include "engine/net/transport/relay_protocol.h"
#include "engine/system/files/preferences.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/server_connection_data.h"
#include "game/online/relay/messages/health.pb.h"
#include "game/online/relay/service/brt_online_connector.h"
#include "game/online/relay/service/region_records.h"
#include "game/online/relay/service/service.h"
#include "game/online/relay/service_test_support.h"
#include "server/relay_roles.h"
#include "support/expected_log.h"

// The game's own client of the region service, asking our real region service, in both of its forms.

namespace brambleton {
namespace {

namespace Protocol = RelayProtocol;

// GoogleTest makes a new fixture for each test, so each has a region service and a relay of its
// own. The parameter is true for JSON.
class GameServiceTest : public ServiceTest, public testing::WithParamInterface<bool> {
protected:
    GameServiceTest() : roles(Store::SQLite, {"--region", "meadow", "--region-name", "Meadow", "--mobile-crossplay"}) {
        roles.WaitForRelay();
    }

    void SetUp() override {
        // Comes first, so that the address and the preferences set below have the last word.
        ServiceTest::SetUp();
        UseService(roles.RegionsPort());
        Service().Settings().consumesJson = GetParam();
        const std::string origin = "http://127.0.0.1:" + std::to_string(roles.RegionsPort());
        Preferences::SetText("relayRegionFiles", origin + "/region-files");
        Preferences::SetText("relayConfigFiles", origin + "/config-files");
        Preferences::SetText("relayRegionsHost", origin);
    }

    static BRTServices::Service& Service() { return BRTOnlineConnector::Service(); }

    RolesProcess roles;
};

TEST_P(GameServiceTest, EveryQuestionOfTheGameIsAnsweredAsItExpects) {
    auto ip = std::make_shared<Relay::GetIpResponse>();
    ASSERT_EQ(Run(Service().SendGetIpRequest(ip)).failure, "");
    EXPECT_EQ(ip->ip(), "127.0.0.1");

    auto relay = std::make_shared<ServerConnectionData>();
    ASSERT_EQ(Run(Service().SendGetNextAvailableServer(relay)).failure, "");
    EXPECT_EQ(relay->ip, "127.0.0.1");
    EXPECT_EQ(relay->port, roles.RelayPort());

    // Filled in by hand, so that the ping does not depend on the region list. A measured ping is 0
    // or more, which tells it from the -1 of a region just listed.
    auto region = std::make_shared<AvailableRegion>();
    region->name = "Meadow";
    region->queryAddress = "127.0.0.1";
    ASSERT_EQ(Run(Service().GetServerPing(region)).failure, "");
    EXPECT_GE(region->ping, 0);

    // A lobby that no relay holds is a service error; once its host has opened the room, it leads to the relay.
    auto lobby = std::make_shared<ServerConnectionData>();
    ExpectedLog refused("Received error from server. Status code 404, error : 404");
    const Outcome unknown = Run(Service().SendGetServerForGame("MOSS", lobby));
    EXPECT_EQ(unknown.serviceError, 404) << unknown.failure;
    UdpPeer host(roles.RelayPort());
    host.Send(Protocol::WithCode(Protocol::Kind::Host, "MOSS"));
    ASSERT_TRUE(host.ReceiveKind(uint8_t(Protocol::Kind::Hosting)));
    Outcome found;
    // The relay's answer to the host can come before the region service knows of the room, so the
    // question is repeated until it succeeds, at most 50 times. If it never does, the last failure
    // is what the check prints.
    for (int tries = 0; tries < 50; ++tries) {
        found = Run(Service().SendGetServerForGame("MOSS", lobby));
        if (found.failure.empty()) break;
    }
    EXPECT_EQ(found.failure, "");
    EXPECT_EQ(lobby->port, roles.RelayPort());
}

TEST_P(GameServiceTest, TheRegionListAndConfigurationComeFromTheBucketFiles) {
    auto regions = std::make_shared<AvailableRegionsResponse>();
    ASSERT_EQ(Run(Service().GetAvailableRegions(regions)).failure, "");
    ASSERT_EQ(regions->availableRegions.size(), 1u);
    EXPECT_EQ(regions->availableRegions[0]->id, "meadow");
    EXPECT_EQ(regions->availableRegions[0]->name, "Meadow");
    EXPECT_EQ(regions->availableRegions[0]->queryAddress, "127.0.0.1");
    // Listing regions measures nothing, so the ping still has its mark for unknown.
    EXPECT_EQ(regions->availableRegions[0]->ping, -1);

    auto config = std::make_shared<DynamicConfigResponse>();
    ASSERT_EQ(Run(Service().GetDynamicConfig(config)).failure, "");
    // True because the fixture starts the server with "--mobile-crossplay".
    EXPECT_TRUE(config->dynamicConfig.mobileCrossplayEnabled);
}

INSTANTIATE_TEST_SUITE_P(, GameServiceTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Json" : "Protobuf"; });

}  // namespace
}  // namespace brambleton
