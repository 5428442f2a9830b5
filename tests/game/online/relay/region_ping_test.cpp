/*
 * Measures regions over links of known delay and checks the pings, the region chosen from them,
 * and what happens when measurements overlap, fail or lose their caller. SetUp fills the static
 * region list and clears the two regions in GameSettings; a test then starts
 * RegionPinger::PingAllRegions, runs frames at real speed until its outcome is in, and reads the
 * results from those same two places. Real speed matters because a ping is compared with delays
 * that pass on the wall clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/scene/frame/frame.h"
#include "engine/scene/frame/time.h"
#include "engine/scene/objects/object.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/region_pinger.h"
#include "game/online/matchmaking/relay_constants.h"
#include "game/online/relay/service/brt_online_connector.h"
#include "game/online/relay/service/service.h"
#include "game/online/relay/service/service_tests.h"
#include "server/relay_roles.h"
#include "service_test_support.h"
#include "support/delaying_tcp_link.h"
#include "support/expected_log.h"

// Three regions on loopback, 127.0.0.1 to 127.0.0.3, each our region service behind a link of its own delay. Frames
// keep pace with the wall clock here, so that a round trip on the game clock is as long as it really is.

namespace brambleton {
namespace {

using namespace std::chrono_literals;

class RegionPingTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        links.push_back(std::make_unique<DelayingTcpLink>("127.0.0.1", 0, roles.RegionsPort(), 40ms));
        // The first link asks for port 0 and gets a free one from the system. The others take the
        // same number on addresses of their own, because the service has a single connection port
        // for all regions.
        const int port = links[0]->Port();
        links.push_back(std::make_unique<DelayingTcpLink>("127.0.0.2", port, roles.RegionsPort(), 0ms));
        links.push_back(std::make_unique<DelayingTcpLink>("127.0.0.3", port, roles.RegionsPort(), 100ms));
        ServiceSettings& settings = BRTOnlineConnector::Service().Settings();
        settings.useSSL = false;
        settings.connectionPort = port;
        RelayConstants::availableRegions.clear();
        for (const char* id : {"middle", "near", "far"}) {
            auto region = std::make_shared<AvailableRegion>();
            region->id = region->name = id;
            // The size before the push numbers the address, so the ids must stand in the order of
            // the links: "middle" gets the 40 ms, "near" none and "far" the 100 ms. The fastest is
            // not the first, so a choice by position would show.
            region->queryAddress = fmt::format("127.0.0.{}", RelayConstants::availableRegions.size() + 1);
            RelayConstants::availableRegions.push_back(region);
        }
        GameSettings::GetInstance().SelectedRegion.reset();
        GameSettings::GetInstance().ClosestRegion.reset();
    }

    void TearDown() override { RelayConstants::availableRegions.clear(); }

    /// Frames of 1/60 s, each as long on the wall clock, until the outcome is in.
    static bool RunInRealTime(const Outcome& outcome, double seconds = 10) {
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 1; !outcome.done; ++frame) {
            // With the default of 10 seconds, 600 frames run before it gives up.
            if (frame > seconds * 60) return false;
            Frame::Run(1.0 / 60);
            // The time is reckoned from the start and not from the last frame, so a frame that
            // took too long is made up for by the next ones and the two clocks do not drift apart.
            std::this_thread::sleep_until(start + frame * std::chrono::microseconds(16667));
        }
        return true;
    }

    // The id must be in the list, as the result is not checked before its use.
    static int PingOf(const std::string& id) { return RelayConstants::FindRegionById(id)->ping; }

    RolesProcess roles{Store::SQLite};
    std::vector<std::unique_ptr<DelayingTcpLink>> links;
};

TEST_F(RegionPingTest, TheFastestOfThreeRegionsBecomesTheDefaultAndASecondCallWaitsForTheFirst) {
    ExpectedLog empty("Received empty byte array as a response.");
    ExpectedLog waits("Pinger is already doing it's thing, wait for it to complete.");
    std::shared_ptr<Outcome> first = Start(RegionPinger::PingAllRegions());
    // Started before any more frames run, so the first measurement is still under way and this
    // call has to wait for it.
    std::shared_ptr<Outcome> second = Start(RegionPinger::PingAllRegions());
    ASSERT_TRUE(RunInRealTime(*first));
    // The second call may need a few more frames to notice that the first is done.
    RunFrames();
    EXPECT_TRUE(second->done);
    EXPECT_EQ(first->failure, "");
    EXPECT_EQ(waits.Count(), 1);
    EXPECT_EQ(empty.Count(), 15) << "five pings to each region, and none more for the second call";

    // Each round trip holds the link's delay twice, once each way.
    EXPECT_LT(PingOf("near"), 60);
    // Twice 40 ms is 80, and twice 100 ms is 200 for the far one. These are lower bounds only, as
    // the service and the frames add their own time.
    EXPECT_GE(PingOf("middle"), 80);
    EXPECT_GE(PingOf("far"), 200);
    const GameSettings& settings = GameSettings::GetInstance();
    ASSERT_TRUE(settings.SelectedRegion);
    EXPECT_EQ(settings.SelectedRegion->id, "near");
    EXPECT_EQ(settings.ClosestRegion, settings.SelectedRegion);

    // Measured regions are not measured again, but take part in the choice.
    RelayConstants::FindRegionById("far")->ping = 1;
    ExpectedLog chosen("Default region set to far with ping 1");
    ASSERT_TRUE(RunInRealTime(*Start(RegionPinger::PingAllRegions())));
    EXPECT_EQ(empty.Count(), 15);
    EXPECT_EQ(settings.SelectedRegion->id, "far");
}

TEST_F(RegionPingTest, APingThatFailsEndsTheWaitAndALateOneStillSetsItsPingAfterwards) {
    // The middle region's address leads to a server that is not a region service, and the far one answers late.
    const int port = links[1]->Port();
    // The old links have to be gone before the new ones can listen on the same addresses and port.
    links[0].reset();
    links[2].reset();
    links[0] = std::make_unique<DelayingTcpLink>("127.0.0.1", port, roles.Server().Port(), 0ms);
    links[2] = std::make_unique<DelayingTcpLink>("127.0.0.3", port, roles.RegionsPort(), 300ms);
    // Already measured, so only the other two are pinged, and this is the one region with a ping
    // to choose when the wait ends early.
    RelayConstants::FindRegionById("near")->ping = 20;
    ExpectedLog refused("Unable to parse error from server. Status code 404");
    ExpectedLog failedCall("failed. Response code = 404");
    ExpectedLog failed("Error pinging regions Error code = 0");
    ExpectedLog empty("Received empty byte array as a response.", ExpectedLog::Need::Maybe);

    const double start = Time::ExactNow();
    const std::shared_ptr<Outcome> outcome = Start(RegionPinger::PingAllRegions());
    ASSERT_TRUE(RunInRealTime(*outcome));
    EXPECT_EQ(outcome->failure, "");
    EXPECT_LT(outcome->endedAt - start, 1) << "the failure ended the wait at once";
    EXPECT_EQ(PingOf("middle"), -1);
    EXPECT_EQ(PingOf("far"), -1);
    EXPECT_EQ(GameSettings::GetInstance().SelectedRegion->id, "near");

    // The far region's measurement goes on without anyone waiting, and ends later.
    Outcome never;
    // Nothing ever completes this outcome, so the call runs its full 300 frames and returns false;
    // it only lets time pass for the far region.
    EXPECT_FALSE(RunInRealTime(never, 5));
    // The new link holds each way for 300 ms, so a round trip takes 600 at least.
    EXPECT_GE(PingOf("far"), 600);
}

TEST_F(RegionPingTest, AMeasurementWhoseCallerIsGoneLeavesTheNextOneFreeToMeasure) {
    ExpectedLog empty("Received empty byte array as a response.", ExpectedLog::Need::Maybe);
    ExpectedLog waits("Pinger is already doing it's thing", ExpectedLog::Need::Maybe);
    const Ref<Object> caller = Object::Create("Caller");
    // The routine runs on the caller's component and not through Start, so that it ends in the
    // middle of its work when the object is destroyed.
    caller->Add<ServiceTests>()->StartRoutine(RegionPinger::PingAllRegions());
    RunFrames(3);
    caller->Destroy();
    RunFrames(2);
    ASSERT_TRUE(RunInRealTime(*Start(RegionPinger::PingAllRegions())));
    // A pinger that still believed itself busy would have made the second call wait for a
    // measurement that nobody runs any more.
    EXPECT_EQ(waits.Count(), 0);
    EXPECT_EQ(GameSettings::GetInstance().SelectedRegion->id, "near");
}

}  // namespace
}  // namespace brambleton
