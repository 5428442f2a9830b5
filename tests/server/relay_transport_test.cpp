#include "engine/net/transport/relay_transport.h"

#include <gtest/gtest.h>

#include <thread>

#include "server/relay_roles.h"
#include "support/scene_test.h"

// The game's own transport, in its relay form, through a real relay of ours: what one end sends, the other receives,
// and each end hears when the other has gone.

namespace brambleton {
namespace {

using Event = Transport::Event;

class FullRoomTransportTest : public SceneTest {
protected:
    FullRoomTransportTest() : roles(Store::SQLite) {}

    std::unique_ptr<Transport> Make(std::shared_ptr<RelayStatus> status = {}) {
        return MakeRelayTransport({"127.0.0.1", roles.RelayPort(), "XPORT"}, std::move(status));
    }

    /// Polls every end, a frame at a time, until `done` holds; false after ten seconds of real time.
    template <class Done>
    bool PumpUntil(std::vector<Transport*> ends, std::vector<std::vector<Event>>& events, Done done) {
        events.resize(ends.size());
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            RunFrames(1);
            for (size_t i = 0; i < ends.size(); ++i) {
                if (!ends[i]) continue;
                while (std::optional<Event> event = ends[i]->Poll()) events[i].push_back(std::move(*event));
                ends[i]->Flush();
            }
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    static int Count(const std::vector<Event>& events, Event::Kind kind) {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.kind == kind; }));
    }

    RolesProcess roles;
};

TEST_F(FullRoomTransportTest, AHostAndThreeClientsConnectTradePacketsAndHearOfLeaving) {
    auto status = std::make_shared<RelayStatus>();
    std::unique_ptr<Transport> host = Make(status);
    ASSERT_TRUE(host->Listen(0));
    std::vector<std::unique_ptr<Transport>> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(Make());
        ASSERT_TRUE(clients.back()->Connect("", 0));
    }
    std::vector<std::vector<Event>> events;
    auto ends = [&] {
        std::vector<Transport*> all = {host.get()};
        for (auto& client : clients) all.push_back(client.get());
        return all;
    };
    ASSERT_TRUE(PumpUntil(ends(), events, [&] {
        bool all = Count(events[0], Event::Kind::Connected) == 3;
        for (size_t i = 1; i < events.size(); ++i) all = all && Count(events[i], Event::Kind::Connected) == 1;
        return all;
    }));
    EXPECT_TRUE(status->addressKnown);
    EXPECT_EQ(status->publicAddress, "127.0.0.1");

    // Each client says its number reliably, and the host answers each on its own peer.
    for (size_t i = 0; i < clients.size(); ++i) {
        const Bytes packet = {uint8_t('c'), uint8_t(i)};
        clients[i]->Send(events[i + 1][0].peer, packet, Delivery::Reliable);
    }
    ASSERT_TRUE(PumpUntil(ends(), events, [&] { return Count(events[0], Event::Kind::Received) == 3; }));
    for (const Event& event : events[0]) {
        if (event.kind != Event::Kind::Received) continue;
        const Bytes answer = {uint8_t('h'), event.packet[1]};
        host->Send(event.peer, answer, Delivery::Reliable);
    }
    ASSERT_TRUE(PumpUntil(ends(), events, [&] {
        for (size_t i = 1; i < events.size(); ++i) {
            if (Count(events[i], Event::Kind::Received) != 1) return false;
        }
        return true;
    }));
    for (size_t i = 1; i < events.size(); ++i) {
        const Event& answer = *std::find_if(events[i].begin(), events[i].end(),
                                            [](const Event& e) { return e.kind == Event::Kind::Received; });
        EXPECT_EQ(answer.packet, (Bytes{uint8_t('h'), uint8_t(i - 1)}));
    }

    // A client that goes is gone for the host; then the host goes, and the others hear of it.
    clients[0].reset();
    ASSERT_TRUE(PumpUntil(ends(), events, [&] { return Count(events[0], Event::Kind::Disconnected) == 1; }));
    host.reset();
    ASSERT_TRUE(PumpUntil(ends(), events, [&] {
        return Count(events[2], Event::Kind::Disconnected) == 1 && Count(events[3], Event::Kind::Disconnected) == 1;
    }));
}

}  // namespace
}  // namespace brambleton
