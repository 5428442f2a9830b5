/*
 * Drives bare relay transports against a running relay: how a host and its clients meet in a room,
 * how they are numbered, and how an attempt or a connection ends. The host listens before a client
 * connects, since a room that does not exist is refused. From then on both ends move only when the
 * test polls and flushes them, which Await does for all transports handed to it. Besides its
 * events, a transport reports through the RelayStatus that it shares with the test, such as its
 * number in the room.
 */
#include "engine/net/transport/relay_transport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "engine/scene/frame/time.h"
#include "server/relay_roles.h"
#include "support/expected_log.h"
#include "support/lossy_link.h"
#include "support/playtest.h"

// The relay transport at both ends against our relay, without a session over it.

namespace brambleton {
namespace {

using Kind = Transport::Event::Kind;

class RelayTransportTest : public Playtest {
protected:
    void SetUp() override {
        StartIn("Empty");
        roles.WaitForRelay();
    }

    std::unique_ptr<Transport> Make(const std::string& room, std::shared_ptr<RelayStatus> status = nullptr) {
        return MakeRelayTransport(RelayRoute{"127.0.0.1", roles.RelayPort(), room}, std::move(status));
    }

    /// Polls the transports, a frame of game time and a little real time apart, until one gives an event of that kind;
    /// the other events are kept.
    std::optional<Transport::Event> Await(Kind kind, Transport& wanted, std::vector<Transport*> others = {},
                                          double seconds = 5) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            // The other ends have to be served too, or they would neither answer the wanted one
            // nor send what they have queued.
            for (Transport* other : others) {
                while (std::optional<Transport::Event> event = other->Poll()) heard.push_back(*event);
                other->Flush();
            }
            while (std::optional<Transport::Event> event = wanted.Poll()) {
                // Returns at the first match; whatever comes after it stays with the transport for
                // the next call.
                if (event->kind == kind) return event;
                heard.push_back(*event);
            }
            wanted.Flush();
            RunFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Time ran out. Some tests count on this to show that an event does not come.
        return std::nullopt;
    }

    RolesProcess roles{Store::SQLite};
    // Events that Await passed over on its way to the wanted one, from all transports and in the
    // order in which they were polled.
    std::vector<Transport::Event> heard;
};

TEST_F(RelayTransportTest, HostAndClientMeetInTheRoomOfTheCodeAndTheClientHearsAtOnceWhenTheHostLeaves) {
    auto status = std::make_shared<RelayStatus>();
    std::unique_ptr<Transport> host = Make("ROOM1", status);
    std::vector<uint16_t> hostNumbers;
    // Set before Listen, because the host's number 0 is reported while Listen runs.
    status->onRoomNumber = [&](uint16_t number) { hostNumbers.push_back(number); };
    ASSERT_TRUE(host->Listen(17778));
    EXPECT_TRUE(status->hosting);
    EXPECT_EQ(hostNumbers, std::vector<uint16_t>{0}) << "the host's number is known as it listens";
    auto clientStatus = std::make_shared<RelayStatus>();
    std::unique_ptr<Transport> client = Make("ROOM1", clientStatus);
    // The address is one reserved for documentation, where no host answers, so a connection can
    // only have come about through the route to the relay.
    ASSERT_TRUE(client->Connect("192.0.2.1", 17778)) << "the address given is not the one used";

    const std::optional<Transport::Event> connected = Await(Kind::Connected, *client, {host.get()});
    ASSERT_TRUE(connected);
    EXPECT_TRUE(status->addressKnown);
    EXPECT_EQ(status->publicAddress, "127.0.0.1");
    EXPECT_EQ(clientStatus->roomNumber, std::optional<uint16_t>(1)) << "the relay has named the client by now";
    const Bytes hello{1, 2, 3};
    client->Send(connected->peer, hello, Delivery::Reliable);
    const std::optional<Transport::Event> arrived = Await(Kind::Received, *host, {client.get()});
    ASSERT_TRUE(arrived);
    EXPECT_EQ(arrived->packet, hello);
    const Bytes answer(1200, 7);
    // Each end has its own peer number for the other: the client sends to the one from its
    // Connected event, the host answers the one from which the packet came.
    host->Send(arrived->peer, answer, Delivery::Reliable);
    const std::optional<Transport::Event> back = Await(Kind::Received, *client, {host.get()});
    ASSERT_TRUE(back);
    EXPECT_EQ(back->packet, answer);

    // The host's transport closes its room as it goes; the client need not wait for ENet to give up.
    host.reset();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Await(Kind::Disconnected, *client, {}, 3));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1);
    // After the end, no packet may still turn up.
    EXPECT_FALSE(Await(Kind::Received, *client, {}, 0.2));
}

TEST_F(RelayTransportTest, TheHostKnowsEachClientByTheNumberThatTheRelayGaveIt) {
    std::unique_ptr<Transport> host = Make("ROOM3");
    ASSERT_TRUE(host->Listen(0));
    std::vector<std::shared_ptr<RelayStatus>> statuses;
    std::vector<std::unique_ptr<Transport>> clients;
    // Both ask to join before either is served, so the test does not rely on which of them the
    // relay numbers first.
    for (int client = 0; client < 2; ++client) {
        statuses.push_back(std::make_shared<RelayStatus>());
        clients.push_back(Make("ROOM3", statuses.back()));
        ASSERT_TRUE(clients.back()->Connect("127.0.0.1", 0));
    }
    for (size_t client = 0; client < clients.size(); ++client) {
        const std::optional<Transport::Event> connected = Await(Kind::Connected, *clients[client], {host.get()});
        ASSERT_TRUE(connected);
        EXPECT_FALSE(clients[client]->MachineNumber(connected->peer)) << "only the host numbers its peers";
        // The packet is the client's index, by which the host's side can tell who sent it,
        // whatever its number.
        clients[client]->Send(connected->peer, Bytes{static_cast<uint8_t>(client)}, Delivery::Reliable);
    }
    std::map<uint16_t, int> senderOf;  // By the number that the host has for the sender.
    for (size_t packet = 0; packet < clients.size(); ++packet) {
        std::vector<Transport*> others;
        // All clients are served while the host waits, since either of the two packets may arrive
        // first.
        for (const auto& client : clients) others.push_back(client.get());
        const std::optional<Transport::Event> arrived = Await(Kind::Received, *host, others);
        ASSERT_TRUE(arrived);
        const std::optional<uint16_t> number = host->MachineNumber(arrived->peer);
        ASSERT_TRUE(number);
        senderOf[*number] = arrived->packet.at(0);
    }
    ASSERT_TRUE(statuses[0]->roomNumber && statuses[1]->roomNumber);
    EXPECT_NE(*statuses[0]->roomNumber, *statuses[1]->roomNumber);
    // If the relay gave client 0 the number 2 and client 1 the number 1, the host must have heard
    // 0 from number 2 and 1 from number 1. Swapped numbers would fail here although both are
    // valid.
    EXPECT_EQ(senderOf, (std::map<uint16_t, int>{{*statuses[0]->roomNumber, 0}, {*statuses[1]->roomNumber, 1}}));
    EXPECT_FALSE(host->MachineNumber(99));
}

/// The client's own traffic goes out all the time once it is connected, so only a Join sent for the purpose can fetch
/// the answer again.
TEST_F(RelayTransportTest, AClientWhoseJoinedAnswerIsLostAsksAgainThoughItsGameTrafficFlows) {
    std::unique_ptr<Transport> host = Make("ROOM2");
    ASSERT_TRUE(host->Listen(0));
    // The line loses nothing of its own accord, so the one answer dropped below is the only loss.
    LossyLink line(LinkQuality::Perfect, 1);
    int answers = 0;  // Of three bytes, from the relay.
    // The relay's first datagram to the client is its Joined, three bytes long, as only its Gone also is.
    line.LoseFromHost([&](size_t bytes) { return bytes == 3 && answers++ == 0; });
    auto status = std::make_shared<RelayStatus>();
    // Only the client goes through the line; the host speaks to the relay directly, so its own
    // join is not disturbed.
    std::unique_ptr<Transport> client = MakeRelayTransport(RelayRoute{"127.0.0.1", line.Port(), "ROOM2"}, status);
    ASSERT_TRUE(client->Connect("127.0.0.1", 0));

    bool connected = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    // Both are needed: the game connection can stand while the relay's answer with the number is
    // still missing, and that is the state from which the client must recover.
    while (!(connected && status->roomNumber) && std::chrono::steady_clock::now() < deadline) {
        for (Transport* end : {host.get(), client.get()}) {
            while (std::optional<Transport::Event> event = end->Poll()) {
                // The host gets events of its own, which are drained here but must not count as
                // the client's connection.
                connected = connected || (end == client.get() && event->kind == Kind::Connected);
            }
            end->Flush();
        }
        // Datagrams between the client and the relay move only when the line is told to carry
        // them, so this belongs in every round.
        line.Carry(Time::ExactReal(), roles.RelayPort(), false);
        RunFrames();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The counter goes up with each three-byte datagram from the relay. The first finds 0 and is
    // dropped, the second finds 1 and passes; a third would mean that the client went on asking
    // after it had its answer.
    EXPECT_EQ(answers, 2) << "the first answer lost, the next passed";
    EXPECT_TRUE(connected);
    EXPECT_EQ(status->roomNumber, std::optional<uint16_t>(1));
}

TEST_F(RelayTransportTest, AClientWhoseRoomDoesNotExistEndsItsAttemptAtOnce) {
    ExpectedLog refused("Relay transport: the relay refused room NOROOM (1)");
    auto status = std::make_shared<RelayStatus>();
    std::unique_ptr<Transport> client = Make("NOROOM", status);
    ASSERT_TRUE(client->Connect("127.0.0.1", 17778));
    const auto start = std::chrono::steady_clock::now();
    const std::optional<Transport::Event> ended = Await(Kind::Disconnected, *client, {}, 3);
    ASSERT_TRUE(ended);
    // Await would have waited up to 3 seconds, so a client that merely ran into a timeout of its
    // own would be noticed.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1);
    EXPECT_TRUE(status->lost);
    // Await keeps all other events here, so a Connected before the Disconnected would show.
    EXPECT_TRUE(heard.empty()) << "no connection before the end";
}

TEST_F(RelayTransportTest, NoTransportStartsWithoutACodeOrARelayItCanName) {
    ExpectedLog cannot("The relay transport cannot start");
    // Three separate reasons to refuse: no code, a code with characters that are not allowed, and
    // a good code with a relay whose name does not resolve. Each is refused in the call itself,
    // without polling, and logged once.
    EXPECT_FALSE(Make("")->Listen(0));
    EXPECT_FALSE(Make("not a code!")->Connect("127.0.0.1", 1));
    EXPECT_FALSE(MakeRelayTransport(RelayRoute{"no-such-host.invalid", 47742, "ROOM"}, nullptr)->Listen(0));
    EXPECT_EQ(cannot.Count(), 3);
}

}  // namespace
}  // namespace brambleton
