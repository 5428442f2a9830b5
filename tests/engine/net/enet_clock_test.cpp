#include <chrono>
#include <cmath>
#include <thread>

#include "engine/net/transport/enet_transport.h"
#include "engine/scene/frame/time.h"
#include "support/scene_test.h"

// The clock that the transport library stamps, resends and times out by.
extern "C" uint32_t enet_time_get();

namespace brambleton {
namespace {

using EnetClockTest = SceneTest;

uint32_t GameMilliseconds() {
    return static_cast<uint32_t>(std::llround((Time::ExactReal() + 1) * 1000));
}

TEST_F(EnetClockTest, TheTransportKeepsToTheGameClockHoweverLongAFrameTakes) {
    const std::unique_ptr<Transport> transport = MakeEnetTransport(EnetReach::LoopbackOnly);
    ASSERT_TRUE(transport->Listen(0));
    EXPECT_FALSE(transport->Poll());
    // A busy machine holds the frame up in the middle.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(enet_time_get(), GameMilliseconds());
    transport->Flush();
    RunSeconds(0.5);
    EXPECT_EQ(enet_time_get(), GameMilliseconds());
}

}  // namespace
}  // namespace brambleton
