#include <optional>

#include "engine/net/transport/enet_transport.h"
#include "engine/scene/frame/time.h"
#include "support/lossy_link.h"
#include "support/scene_test.h"

namespace brambleton {
namespace {

/// A host and one client on loopback, with a link between them that loses what the test says, on the game's clock.
class EnetGiveUpTest : public SceneTest {
protected:
    struct End {
        std::unique_ptr<Transport> transport = MakeEnetTransport(EnetReach::LoopbackOnly);
        std::optional<double> connected;  ///< Game seconds.
        std::optional<double> lost;
        int received = 0;
    };

    EnetGiveUpTest() { EXPECT_TRUE(host.transport->Listen(0)); }

    void Connect() { EXPECT_TRUE(client.transport->Connect("127.0.0.1", link.Port())); }

    /// Both ends and the link, for one frame; a host that is `held` is not polled.
    void Frame(bool held = false) {
        link.Carry(Time::ExactReal(), host.transport->ListeningPort(), cut);
        for (End* end : {&host, &client}) {
            if (held && end == &host) continue;
            while (std::optional<Transport::Event> event = end->transport->Poll()) {
                using Kind = Transport::Event::Kind;
                if (event->kind == Kind::Connected) end->connected = Time::ExactReal();
                if (event->kind == Kind::Disconnected) end->lost = Time::ExactReal();
                end->received += event->kind == Kind::Received;
            }
            end->transport->Flush();
        }
        RunFrames();
    }

    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        for (const double end = Time::ExactReal() + seconds; !condition(); Frame()) {
            if (Time::ExactReal() > end) return false;
        }
        return true;
    }

    void RunFor(double seconds) {
        RunUntil([] { return false; }, seconds);
    }

    LossyLink link{LinkQuality::Perfect, 1};
    bool cut = false;
    End host;
    End client;
};

TEST_F(EnetGiveUpTest, APacketLostAgainAndAgainKeepsAPeerThatAnswersAndArrivesSoonAfter) {
    Connect();
    ASSERT_TRUE(RunUntil([&] { return host.connected && client.connected; }, 5));

    // Pings and acknowledgements get through; the packet and each of its resends are lost, for longer than a peer
    // that sends nothing at all is given.
    link.LoseFromHost([](size_t bytes) { return bytes > 200; });
    host.transport->Send(1, Bytes(600, 7), Delivery::Reliable);
    RunFor(20);
    EXPECT_FALSE(host.lost);
    EXPECT_FALSE(client.lost);
    EXPECT_EQ(client.received, 0);

    link.LoseFromHost({});
    EXPECT_TRUE(RunUntil([&] { return client.received == 1; }, 2.5)) << "the resend waited too long";
}

TEST_F(EnetGiveUpTest, WhatArrivedWhileTheHostsFrameWasHeldUpCountsAsHeard) {
    Connect();
    ASSERT_TRUE(RunUntil([&] { return host.connected && client.connected; }, 5));
    // The client, which hears nothing meanwhile, gives up on the host and sends its last datagrams before the end.
    for (const double end = Time::ExactReal() + 8.5; Time::ExactReal() < end;) Frame(true);
    EXPECT_TRUE(client.lost);
    Frame();
    EXPECT_FALSE(host.lost) << "the stall was taken for silence";
    EXPECT_TRUE(RunUntil([&] { return host.lost.has_value(); }, 9));
}

TEST_F(EnetGiveUpTest, APeerThatSendsNothingIsGivenUpAfterEightSeconds) {
    for (const bool connected : {true, false}) {
        SCOPED_TRACE(connected ? "cut off once connected" : "nobody answers");
        client = End();
        cut = !connected;
        Connect();
        if (connected) {
            ASSERT_TRUE(RunUntil([&] { return host.connected && client.connected; }, 5));
            cut = true;
        }
        const double start = Time::ExactReal();
        EXPECT_TRUE(RunUntil([&] { return client.lost && (host.lost || !connected); }, 20));
        EXPECT_NEAR(*client.lost - start, 8.5, 0.55);
        if (connected) {
            EXPECT_NEAR(*host.lost - start, 8.5, 0.55);
        }
    }
}

}  // namespace
}  // namespace brambleton
