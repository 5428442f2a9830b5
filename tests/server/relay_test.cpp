/*
 * Drives a real relay process from outside, over UDP for rooms and over TCP on the same port
 * number for the side channel, and checks what comes back on plain sockets. A peer sends a
 * datagram built by the protocol helpers, the relay answers or forwards it, and the receiving
 * socket waits for one kind of datagram and drops the rest. Side-channel requests go the other way
 * about: JSON is encrypted, framed, sent on a connection of its own, and the answer is unframed
 * and decrypted. The tests send hostile or random input first and then ordinary traffic, so that a
 * relay which survived but stopped serving also fails.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <random>

#include "engine/net/transport/relay_protocol.h"
#include "game/online/relay/side_channel_codec.h"
#include "server/relay_roles.h"

namespace brambleton {
namespace {

using nlohmann::json;
namespace Protocol = RelayProtocol;
using std::chrono::milliseconds;

// How long a peer listens before a test concludes that nothing was forwarded. A passing check
// waits the whole time, so three silent peers in a row cost 900 ms.
constexpr auto Quiet = milliseconds(300);

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// The enumerator's value is the first byte of the datagram, which is what UdpPeer::ReceiveKind
// compares.
uint8_t KindOf(Protocol::Kind kind) {
    return static_cast<uint8_t>(kind);
}

/// The datagram, read, or a failure that names what came instead.
Protocol::Datagram Expect(UdpPeer& peer, Protocol::Kind kind) {
    // Datagrams of other kinds that were queued earlier, such as an Arrived that nobody read, are
    // dropped here, so a test need not account for each one.
    std::optional<std::vector<uint8_t>> bytes = peer.ReceiveKind(KindOf(kind));
    if (!bytes) {
        ADD_FAILURE() << "No datagram of kind " << int(KindOf(kind));
        // ADD_FAILURE does not end the test, so the caller carries on with an empty datagram.
        return {};
    }
    std::optional<Protocol::Datagram> datagram = Protocol::Read(*bytes);
    EXPECT_TRUE(datagram);
    // The payload points into `bytes`, which goes; keep what the tests read.
    static std::vector<uint8_t> kept;
    // There is one buffer for all calls: the payload of an earlier result is valid only until the
    // next Expect, whichever peer that is for. The number, address and port checks in these tests
    // read their values before then too.
    kept = std::move(*bytes);
    // Reading again makes the payload point into the kept bytes rather than into the local vector.
    datagram = Protocol::Read(kept);
    return datagram.value_or(Protocol::Datagram{});
}

// Copies the bytes, so the string outlives the next Expect while the datagram's payload does not.
std::string PayloadOf(const Protocol::Datagram& datagram) {
    return {datagram.payload.begin(), datagram.payload.end()};
}

/// A room of a host and up to three clients on a fresh relay.
class RelayTest : public testing::Test {
protected:
    // The relay's socket is bound before it registers, so a datagram sent after that is never refused.
    RelayTest() : roles(Store::SQLite) { roles.WaitForRelay(); }

    // Gives the number the relay assigned. The host's Arrived notice is left unread in its socket
    // for the test to check or skip.
    uint16_t Join(UdpPeer& client, const std::string& code = "ROOM1") {
        client.Send(Protocol::WithCode(Protocol::Kind::Join, code));
        return Expect(client, Protocol::Kind::Joined).client;
    }

    // The relay reports the address it saw the host's datagram come from. On loopback nothing
    // translates it, so it must equal the socket's own address and port.
    void OpenRoom(UdpPeer& host, const std::string& code = "ROOM1") {
        host.Send(Protocol::WithCode(Protocol::Kind::Host, code));
        const Protocol::Datagram hosting = Expect(host, Protocol::Kind::Hosting);
        EXPECT_EQ(hosting.address, "127.0.0.1");
        EXPECT_EQ(hosting.port, host.Port());
    }

    // GoogleTest builds the fixture anew for each test, so each has its own server and can use
    // ROOM1 without meeting another test's room.
    RolesProcess roles;
};

TEST_F(RelayTest, AHostAndThreeClientsTalkThroughTheRelay) {
    UdpPeer host(roles.RelayPort());
    OpenRoom(host);
    std::vector<std::unique_ptr<UdpPeer>> clients;
    std::vector<uint16_t> numbers;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(std::make_unique<UdpPeer>(roles.RelayPort()));
        // Each client waits for its number before the next one asks, which is what makes the order
        // 1, 2, 3 certain.
        numbers.push_back(Join(*clients.back()));
        EXPECT_EQ(Expect(host, Protocol::Kind::Arrived).client, numbers.back());
    }
    EXPECT_EQ(numbers, (std::vector<uint16_t>{1, 2, 3}));

    // The number in a Data datagram names the receiver, and the one in Delivered names the sender.
    // For i = 1, the client sends to HostNumber and the host sees 2; the host then sends to 2 and
    // that client sees HostNumber.
    for (size_t i = 0; i < clients.size(); ++i) {
        const std::string up = "from client " + std::to_string(i);
        clients[i]->Send(Protocol::WithClient(Protocol::Kind::Data, Protocol::HostNumber, Bytes(up)));
        const Protocol::Datagram delivered = Expect(host, Protocol::Kind::Delivered);
        EXPECT_EQ(delivered.client, numbers[i]);
        EXPECT_EQ(PayloadOf(delivered), up);

        const std::string down = "to client " + std::to_string(i);
        host.Send(Protocol::WithClient(Protocol::Kind::Data, numbers[i], Bytes(down)));
        const Protocol::Datagram received = Expect(*clients[i], Protocol::Kind::Delivered);
        EXPECT_EQ(received.client, Protocol::HostNumber);
        EXPECT_EQ(PayloadOf(received), down);
    }

    // A fourth client does not fit; the full room is said to be so.
    UdpPeer fourth(roles.RelayPort());
    fourth.Send(Protocol::WithCode(Protocol::Kind::Join, "ROOM1"));
    EXPECT_EQ(Expect(fourth, Protocol::Kind::Refused).refusal, Protocol::RelayRefusal::RoomFull);

    // A client that leaves is gone for the host; a host that leaves is gone for every client.
    clients[0]->Send(Protocol::WithClient(Protocol::Kind::Leave, Protocol::HostNumber));
    EXPECT_EQ(Expect(host, Protocol::Kind::Gone).client, numbers[0]);
    host.Send(Protocol::WithClient(Protocol::Kind::Leave, Protocol::HostNumber));
    // Starts at 1 because the first client has already left. The number 0 in Gone stands for the
    // host.
    for (size_t i = 1; i < clients.size(); ++i) EXPECT_EQ(Expect(*clients[i], Protocol::Kind::Gone).client, 0);

    UdpPeer late(roles.RelayPort());
    late.Send(Protocol::WithCode(Protocol::Kind::Join, "ROOM1"));
    // The room ended with its host: otherwise the code would still be known and a join would not
    // be refused for this reason.
    EXPECT_EQ(Expect(late, Protocol::Kind::Refused).refusal, Protocol::RelayRefusal::NoSuchRoom);
}

TEST_F(RelayTest, TheRelayForwardsOnlyWhatItsSenderMaySend) {
    UdpPeer host(roles.RelayPort()), first(roles.RelayPort()), second(roles.RelayPort());
    OpenRoom(host);
    const uint16_t firstNumber = Join(first);
    const uint16_t secondNumber = Join(second);
    UdpPeer otherHost(roles.RelayPort()), otherClient(roles.RelayPort());
    OpenRoom(otherHost, "ROOM2");
    Join(otherClient, "ROOM2");
    UdpPeer stranger(roles.RelayPort());

    // A stranger, a client that names another client, a client or the host of another room naming a number of this
    // one, a datagram over the cap, and a peer that speaks as the relay: none of it arrives anywhere.
    stranger.Send(Protocol::WithClient(Protocol::Kind::Data, Protocol::HostNumber, Bytes("stranger")));
    stranger.Send(Protocol::WithClient(Protocol::Kind::Data, firstNumber, Bytes("stranger")));
    first.Send(Protocol::WithClient(Protocol::Kind::Data, secondNumber, Bytes("sideways")));
    otherClient.Send(Protocol::WithClient(Protocol::Kind::Data, 1, Bytes("other room")));
    otherHost.Send(Protocol::WithClient(Protocol::Kind::Data, secondNumber, Bytes("across rooms")));
    std::vector<uint8_t> oversized = Protocol::WithClient(Protocol::Kind::Data, Protocol::HostNumber);
    // One byte over the limit, with a valid header and a receiver this client may write to, so its
    // size is the only ground for dropping it.
    oversized.resize(Protocol::MaxDatagramBytes + 1, 'x');
    first.Send(oversized);
    first.Send(Protocol::WithClient(Protocol::Kind::Delivered, Protocol::HostNumber, Bytes("as the relay")));
    // The host may write to its clients, but no client of this room has the number 9.
    host.Send(Protocol::WithClient(Protocol::Kind::Data, 9, Bytes("to nobody")));
    // Nor can a client take the room from its host.
    first.Send(Protocol::WithCode(Protocol::Kind::Host, "ROOM1"));
    // Waiting for this answer also gives the relay time to work through the datagrams sent before
    // it, ahead of the checks for silence.
    EXPECT_EQ(Expect(first, Protocol::Kind::Refused).refusal, Protocol::RelayRefusal::CodeTaken);

    for (UdpPeer* peer : {&host, &second, &otherHost}) {
        EXPECT_FALSE(peer->ReceiveKind(KindOf(Protocol::Kind::Delivered), Quiet)) << peer->Port();
    }
    // The relay still carries the room's own traffic, and names its sender as itself.
    second.Send(Protocol::WithClient(Protocol::Kind::Data, firstNumber, Bytes("claims to be first")));
    EXPECT_FALSE(host.ReceiveKind(KindOf(Protocol::Kind::Delivered), Quiet));
    second.Send(Protocol::WithClient(Protocol::Kind::Data, Protocol::HostNumber, Bytes("second")));
    // The datagram sent holds only the receiver's number, so the relay must have worked out the
    // sender's from the socket it came from.
    EXPECT_EQ(Expect(host, Protocol::Kind::Delivered).client, secondNumber);
}

TEST_F(RelayTest, APeerThatFallsSilentIsGoneForTheOthers) {
    UdpPeer host(roles.RelayPort()), client(roles.RelayPort()), keeper(roles.RelayPort());
    OpenRoom(host);
    const uint16_t silent = Join(client);
    Join(keeper);
    // The host and one client keep up their keep-alives; the other says nothing more.
    std::optional<Protocol::Datagram> gone;
    // The relay needs SilenceSeconds to give a peer up; the five seconds on top allow for a slow
    // machine.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(int(Protocol::SilenceSeconds) + 5);
    while (!gone && std::chrono::steady_clock::now() < end) {
        // Repeating Host or Join with the same code from the same socket serves as the keep-alive.
        // The wait of up to 500 ms below paces the loop at about two of each per second.
        host.Send(Protocol::WithCode(Protocol::Kind::Host, "ROOM1"));
        keeper.Send(Protocol::WithCode(Protocol::Kind::Join, "ROOM1"));
        if (auto bytes = host.ReceiveKind(KindOf(Protocol::Kind::Gone), milliseconds(500))) {
            gone = Protocol::Read(*bytes);
        }
    }
    // Stops the test here, as the next line reads through the optional.
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->client, silent);
    keeper.Send(Protocol::WithClient(Protocol::Kind::Data, Protocol::HostNumber, Bytes("still here")));
    EXPECT_EQ(PayloadOf(Expect(host, Protocol::Kind::Delivered)), "still here");
}

// The key is a parameter so that a test can build a request that is sound in all but its key. It
// must be 32 bytes long, as AES-256 needs, because the result of the encryption is used unchecked.
std::vector<uint8_t> Request(const std::string& id, const std::string& lobby, const std::string& key) {
    const json request = {
        {"ID", id},     {"RuntimePlatform", 11}, {"PlayerID", "player-1"}, {"PlayerName", "Pip"},
        {"XToken", ""}, {"LobbyCode", lobby},    {"GamesparksLobby", ""},  {"SecureDeviceAddress", ""}};
    return SideChannelFrames::Encode(*CryptoEngine::AesEncrypt(request.dump(), key));
}

// Gives JSON null when no whole frame came back or when it does not decrypt under the test key,
// which then differs from the object a test expects.
json Answer(const std::string& framed) {
    SideChannelFrameReader reader;
    reader.Feed(Bytes(framed));
    std::optional<std::vector<uint8_t>> payload = reader.Next();
    if (!payload) return nullptr;
    std::optional<std::string> clear =
        CryptoEngine::AesDecrypt(std::string(payload->begin(), payload->end()), TestSideChannelKey);
    return clear ? json::parse(*clear) : json(nullptr);
}

TEST_F(RelayTest, TheSideChannelAddsAndRemovesPlayersOnTheRelaysPort) {
    const int port = roles.RelayPort();
    EXPECT_EQ(Answer(SideChannelExchange(port, Request("AddPlayerToMPSD", "ROOM1", TestSideChannelKey))),
              json({{"ID", "AddPlayerToMPSD"}, {"IsSuccess", true}, {"Response", "Player added to lobby ROOM1"}}));
    EXPECT_EQ(
        Answer(SideChannelExchange(port, Request("RemovePlayerFromMPSD", "ROOM1", TestSideChannelKey))),
        json({{"ID", "RemovePlayerFromMPSD"}, {"IsSuccess", true}, {"Response", "Player removed from lobby ROOM1"}}));
    // The request before this one already removed the player, so the same request must now fail.
    // These calls depend on their order.
    const json again = Answer(SideChannelExchange(port, Request("RemovePlayerFromMPSD", "ROOM1", TestSideChannelKey)));
    EXPECT_EQ(again["IsSuccess"], false) << again;
    // A readable request with a bad field still gets an encrypted answer that says it failed,
    // unlike the unreadable frames of the next test, which get none.
    const json noCode = Answer(SideChannelExchange(port, Request("AddPlayerToMPSD", "", TestSideChannelKey)));
    EXPECT_EQ(noCode["IsSuccess"], false) << noCode;
}

TEST_F(RelayTest, TheSideChannelRefusesFramesItCannotTrust) {
    const int port = roles.RelayPort();
    // The frame starts with its length, high byte first: 0x20 * 256 + 1 = 8193.
    std::vector<uint8_t> oversized = {0, 0, 0x20, 0x01};  // 8193 bytes announced, and sent
    oversized.resize(4 + 8193, 'A');
    std::vector<uint8_t> wrongKey = Request("AddPlayerToMPSD", "ROOM1", std::string(32, 'k'));
    // Framed and in Base64 like a good request, so it gets as far as the padding check and fails
    // there.
    const std::vector<uint8_t> badPadding =
        SideChannelFrames::Encode(Base64Encode(BadlyPaddedCipher(TestSideChannelKey)));
    const std::vector<uint8_t> notBase64 = SideChannelFrames::Encode("not Base64 at all!");
    // Encrypted under the right key, so it decrypts well and fails only when parsed as JSON.
    const std::vector<uint8_t> notJson =
        SideChannelFrames::Encode(*CryptoEngine::AesEncrypt("not json", TestSideChannelKey));
    for (const std::vector<uint8_t>& bad : {oversized, wrongKey, badPadding, notBase64, notJson}) {
        // Whichever step refuses the frame, nothing is sent back, so the sender cannot tell a bad
        // key from bad padding. The size in the message tells the cases apart: the oversized one
        // is 4 + 8193 = 8197 bytes.
        EXPECT_EQ(SideChannelExchange(port, bad), "") << bad.size();
    }
    // The relay goes on answering good requests, and forwarding.
    EXPECT_EQ(Answer(SideChannelExchange(port, Request("AddPlayerToMPSD", "ROOM9", TestSideChannelKey)))["IsSuccess"],
              true);
    UdpPeer host(roles.RelayPort());
    OpenRoom(host, "ROOM9");
}

TEST_F(RelayTest, RandomDatagramsAndFramesLeaveTheRelayServing) {
    // A few peers that do everything in any order, well-formed or not, at rooms that exist and that do not.
    std::mt19937 random(7);
    std::vector<std::unique_ptr<UdpPeer>> peers;
    // Eight peers share three codes, so they often compete to host the same room or join one that
    // is full.
    for (int i = 0; i < 8; ++i) peers.push_back(std::make_unique<UdpPeer>(roles.RelayPort()));
    const std::vector<std::string> codes = {"FUZZA", "FUZZB", "FUZZC"};
    for (int step = 0; step < 20000; ++step) {
        UdpPeer& peer = *peers[random() % peers.size()];
        const std::string& code = codes[random() % codes.size()];
        // Gives 0 to 4: the numbers 1 to 3 that a room of three clients hands out, and one value
        // on either side.
        const uint16_t client = static_cast<uint16_t>(random() % 5);
        // Lengths run from 0 to 39, so empty datagrams and cut-off headers occur too.
        std::vector<uint8_t> noise(random() % 40);
        for (uint8_t& byte : noise) byte = static_cast<uint8_t>(random());
        switch (random() % 6) {
            case 0: peer.Send(Protocol::WithCode(Protocol::Kind::Host, code)); break;
            case 1: peer.Send(Protocol::WithCode(Protocol::Kind::Join, code)); break;
            case 2: peer.Send(Protocol::WithClient(Protocol::Kind::Data, client, noise)); break;
            case 3: peer.Send(Protocol::WithClient(Protocol::Kind::Leave, client)); break;
            case 4: peer.Send(noise); break;
            default:
                // A first byte from 0 to 7 looks like a kind far more often than one drawn from
                // 256 values, so more of the noise gets past the first check.
                if (!noise.empty()) noise[0] = static_cast<uint8_t>(random() % 8);
                peer.Send(noise);
        }
        // Empties the sockets now and then so that answers do not pile up unread. A wait of zero
        // returns at once when nothing is queued.
        if (step % 500 == 0) {
            for (auto& each : peers) {
                while (each->Receive(milliseconds(0))) {
                }
            }
        }
    }
    for (int i = 0; i < 50; ++i) {
        std::vector<uint8_t> stream(random() % 300);
        for (uint8_t& byte : stream) byte = static_cast<uint8_t>(random());
        // In odd rounds the stream announces a frame of 10 bytes, so random content gets past the
        // framing. From 14 bytes on the frame is whole; a stream of 4 to 13 bytes leaves it
        // unfinished.
        if (i % 2 && stream.size() >= 4) std::copy_n(std::array<uint8_t, 4>{0, 0, 0, 10}.begin(), 4, stream.begin());
        // What comes back is ignored, but the call throws if the relay no longer accepts
        // connections, which fails the test.
        SideChannelExchange(roles.RelayPort(), stream);
    }

    // New peers and a code that the random steps never used, so nothing left over from them can
    // affect the result.
    UdpPeer host(roles.RelayPort()), client(roles.RelayPort());
    OpenRoom(host, "AFTER");
    const uint16_t number = Join(client, "AFTER");
    client.Send(Protocol::WithClient(Protocol::Kind::Data, Protocol::HostNumber, Bytes("still forwarding")));
    const Protocol::Datagram delivered = Expect(host, Protocol::Kind::Delivered);
    EXPECT_EQ(delivered.client, number);
    EXPECT_EQ(PayloadOf(delivered), "still forwarding");
    EXPECT_EQ(Answer(SideChannelExchange(roles.RelayPort(),
                                         Request("AddPlayerToMPSD", "AFTER", TestSideChannelKey)))["IsSuccess"],
              true);
}

TEST(RelayImpairment, TheTestSwitchDelaysAndDropsWhatTheRelaySends) {
    RolesProcess roles(Store::SQLite,
                       {"--relay-test-delay", "75", "--relay-test-jitter", "20", "--relay-test-loss", "5"});
    roles.WaitForRelay();
    UdpPeer host(roles.RelayPort()), client(roles.RelayPort());
    std::optional<std::vector<uint8_t>> hosting;
    // The loss applies to the relay's answers too, so one request might go unanswered. It is
    // repeated up to 20 times, which is why OpenRoom and Join, which ask once, are not used here.
    for (int tries = 0; tries < 20 && !hosting; ++tries) {
        host.Send(Protocol::WithCode(Protocol::Kind::Host, "SLOW"));
        hosting = host.ReceiveKind(KindOf(Protocol::Kind::Hosting), milliseconds(500));
    }
    ASSERT_TRUE(hosting);
    std::optional<std::vector<uint8_t>> joined;
    for (int tries = 0; tries < 20 && !joined; ++tries) {
        client.Send(Protocol::WithCode(Protocol::Kind::Join, "SLOW"));
        joined = client.ReceiveKind(KindOf(Protocol::Kind::Joined), milliseconds(500));
    }
    ASSERT_TRUE(joined);

    constexpr int Sent = 400;
    // Taken before the first send, so the time measured covers the whole delay of the first
    // datagram to arrive.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Sent; ++i) {
        client.Send(Protocol::WithClient(Protocol::Kind::Data, Protocol::HostNumber, Bytes("p")));
    }
    int arrived = 0;
    std::optional<std::chrono::steady_clock::duration> first;
    // Ends after 400 ms without a delivery, well beyond the longest delay of 75 + 20 = 95 ms, so
    // late datagrams are still counted.
    while (host.ReceiveKind(KindOf(Protocol::Kind::Delivered), milliseconds(400))) {
        if (!first) first = std::chrono::steady_clock::now() - start;
        ++arrived;
    }
    // Nothing arrives before the shortest delay; about one in twenty is lost.
    ASSERT_TRUE(first);
    // The delay less the jitter: 75 - 20 = 55 ms.
    EXPECT_GE(*first, milliseconds(55));
    // A loss of 5 in 100 leaves about 380 of 400. The bounds accept 341 to 397, wide enough for
    // chance, while the upper one still fails if nothing is dropped.
    EXPECT_GT(arrived, Sent * 85 / 100);
    EXPECT_LT(arrived, Sent * 995 / 1000);
}

}  // namespace
}  // namespace brambleton
