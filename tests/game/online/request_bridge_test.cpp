/*
 * Runs the game's bridge to its backend against a real backend process on the local machine. The
 * first test follows one path in order: an event refused before sign-in, the device's sign-in,
 * then two events let out of the paced queue. Game time, which the test steps itself, decides when
 * an event leaves the queue, while answers come in the background and have to be waited for. The
 * second test starts no backend and only reads settings back.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/system/files/preferences.h"
#include "game/online/backend/requests/bcgs_controller.h"
#include "game/online/backend/requests/bcgs_instance.h"
#include "server/backend_process.h"
#include "support/expected_log.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

class RequestBridgeTest : public Playtest {};

TEST_F(RequestBridgeTest, ADeviceSignsInAndItsFollowUpEventWaitsItsTurnInThePacedQueue) {
    BackendProcess backend(Store::SQLite);
    // The port is known only once the process is up, so the address is written after it and before
    // the scene starts.
    Preferences::SetText("backendAddress", "http://127.0.0.1:" + std::to_string(backend.Port()));
    StartIn("Empty");
    BCGSInstance& bridge = BCGSInstance::Instance();
    EXPECT_EQ(&BCGSInstance::Instance(), &bridge);

    // Offered before the bridge is signed in, an event is dropped for good.
    {
        ExpectedLog dropped("BrainCloud Not Ready");
        LogEventRequest early;
        early.SetEventKey("ootb/post_auth");
        bool heard = false;
        Scene::Find<BCGSController>()->SendRequestToQueue(early, [&](const LogEventResponse&) { heard = true; });
        EXPECT_EQ(Scene::Find<BCGSController>()->Queued(), 0u);
        EXPECT_FALSE(heard);
    }

    std::optional<AuthenticationResponse> user;
    std::string announced;
    bridge.BrainCloudAuthenticated = [&](const std::string& id) { announced = id; };
    bridge.DeviceAuthenticationRequest(nullptr, [&](const AuthenticationResponse& answer) { user = answer; });
    ASSERT_TRUE(WaitForBackground([&] { return user.has_value(); }));
    EXPECT_TRUE(bridge.Authenticated());
    ASSERT_TRUE(user->UserId());
    EXPECT_EQ(user->UserId()->size(), 32u);
    EXPECT_EQ(announced, *user->UserId());

    // Two events offered in one frame go one at a time, the second no sooner than 0.15 s of game time later.
    BCGSController& queue = *Scene::Find<BCGSController>();
    std::vector<int> heard;
    for (int i = 0; i < 2; ++i) {
        LogEventRequest event;
        event.SetEventKey("ootb/post_auth");
        queue.SendRequestToQueue(event, [&heard, i](const LogEventResponse&) { heard.push_back(i); });
    }
    EXPECT_EQ(queue.Queued(), 2u);
    ASSERT_TRUE(WaitUntil([&] { return queue.Queued() == 1; }));
    // The first event has just left, so 0.12 s is still within the gap, and 0.12 + 0.05 = 0.17 s
    // is past it.
    RunSeconds(0.12);
    EXPECT_EQ(queue.Queued(), 1u);
    RunSeconds(0.05);
    EXPECT_EQ(queue.Queued(), 0u);
    // An empty queue means that both were sent, not that both were answered.
    ASSERT_TRUE(WaitForBackground([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<int>{0, 1}));
}

TEST_F(RequestBridgeTest, SettingsBelowTheirLeastValueReadAsTheirDefaults) {
    StartIn("Empty");
    BCGSInstance& bridge = BCGSInstance::Instance();
    struct Case {
        int set, timeout, retryMax;
    };
    // Each value is given to both settings, whose limits differ: 1999 stands as a timeout but
    // falls back to 60000 as the retry maximum, and 2000 stands as both.
    for (auto [set, timeout, retryMax] :
         {Case{0, 15000, 60000}, Case{-5, 15000, 60000}, Case{1999, 1999, 60000}, Case{2000, 2000, 2000}}) {
        bridge.SetRequestTimeout(set);
        bridge.SetRetryMax(set);
        EXPECT_EQ(bridge.RequestTimeout(), timeout) << set;
        EXPECT_EQ(bridge.RetryMax(), retryMax) << set;
    }
}

}  // namespace
}  // namespace brambleton
