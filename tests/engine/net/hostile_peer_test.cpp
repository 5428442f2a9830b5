/*
 * Feeds a network session damaged, unrightful and ill-timed frames, and checks that it drops them
 * without harm to other players. The tests queue events in FarEnds; the session polls them through
 * ScriptedTransport, whose sends and hang-ups are recorded there in turn. The fixture starts a
 * host, greets it as two peers, and gives the rogue one a lamp and a ball. Most tests attack that
 * host, while the last replays the host's own stream to a client.
 */
#include <deque>

#include "engine/net/net_call.h"
#include "engine/net/net_fixtures.h"
#include "engine/net/session/protocol.h"
#include "engine/net/transport/transport.h"
#include "engine/system/math/random.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

using testing::ElementsAre;
using Kind = Transport::Event::Kind;

/// The far ends of a transport, played by the test.
struct FarEnds {
    std::deque<Transport::Event> events;
    // Packets to a peer are joined end to end, so a reader must split them by frame. Tests clear
    // this to leave setup traffic out.
    std::map<Transport::PeerId, Bytes> received;
    // A set, so a repeated hang-up counts once and the ids compare in rising order.
    std::set<Transport::PeerId> hungUp;
};

class ScriptedTransport : public Transport {
public:
    explicit ScriptedTransport(std::shared_ptr<FarEnds> ends) : ends(std::move(ends)) {}

    bool Listen(int) override { return true; }
    int ListeningPort() const override { return 1; }
    bool Connect(const std::string&, int) override { return true; }
    void Flush() override {}
    void Disconnect(PeerId peer) override { ends->hungUp.insert(peer); }
    bool IsHangingUp() const override { return false; }
    int RoundTripTime(PeerId) const override { return 0; }

    // Hands out one event a call in the order queued, and nothing once the queue is empty.
    std::optional<Event> Poll() override {
        if (ends->events.empty()) return std::nullopt;
        Event event = std::move(ends->events.front());
        ends->events.pop_front();
        return event;
    }

    void Send(PeerId peer, ByteSpan packet, Delivery) override {
        ends->received[peer].insert(ends->received[peer].end(), packet.begin(), packet.end());
    }

private:
    std::shared_ptr<FarEnds> ends;
};

class HostilePeerTest : public NetTest {
protected:
    static constexpr int Rogue = 1;
    static constexpr int Honest = 2;

    HostilePeerTest() {
        // The factory holds its own share of the far ends, so a transport made later, as when the
        // last test starts a client, sees the same queue and records.
        Net::SetTransportFactory([ends = ends] { return std::make_unique<ScriptedTransport>(ends); });
        Net::StartHost(0);
        RelayNotes();
        for (int peer : {Rogue, Honest}) {
            ends->events.push_back({Kind::Connected, peer});
            // The greeting has to come before anything else; a peer whose first frame is another
            // kind is dropped.
            Arrive(peer, EncodeFrame(FrameId::Hello, ProtocolVersion, NetCall::Fingerprint()));
            Arrive(peer, EncodeFrame(FrameId::AddPlayer, 1));
        }
        lamp = Make("lamp")->Find<NetLamp>();
        ball = Make("ball");
        Net::Spawn(lamp->GetObject(), Net::Connections().at(Rogue));
        Net::Spawn(*ball, Net::Connections().at(Rogue));
        RunFrames(2);
    }

    // Undoes the level that Fuzz sets, even after a failed assertion.
    ~HostilePeerTest() override { Log::SetPrintLevel(Log::Level::Info); }

    // Runs a frame for each packet, so its effects can be checked on return.
    void Arrive(int peer, Bytes packet) {
        ends->events.push_back({Kind::Received, peer, std::move(packet)});
        RunFrames();
    }

    template <class... Arguments>
    static Bytes Command(std::string_view name, NetId target, const Arguments&... arguments) {
        return EncodeFrame(FrameId::Command, Wire::Hash(name), target, arguments...);
    }

    // Each frame is valid as it stands, since the client test also sends them undamaged. Their
    // order matters there: player 2 has to be added before being removed.
    std::vector<Bytes> SoundFramesOfRogue() const {
        const PoseSample pose{.time = 1, .position = {1, 2, 0}, .rotation = FromAngle(30), .velocity = {1, 1}};
        return {
            Command("NetLamp:Cmd:CmdSetLevel", lamp->GetNetId(), 70000),
            Command("NetLamp:Cmd:CmdRename", lamp->GetNetId(), "Rogue", Glow::Warm, ball.Get()),
            Command("FancyLamp:Cmd:CmdSetTint", lamp->GetNetId(), Color::White),
            NetFrame::Encode(MsgNote::Id, "Hello"),
            EncodeFrame(FrameId::Pose, PoseRecord{Net::IdOf(ball), false, pose}),
            EncodeFrame(FrameId::AddPlayer, 2),
            EncodeFrame(FrameId::RemovePlayer, 2),
            EncodeFrame(FrameId::SceneLoaded, 0),
        };
    }

    // A draw of no changes leaves the frame sound, so valid frames arrive among the damaged ones.
    // The loop stops on empty bytes, as there is nothing left for `at` to point to.
    Bytes Mutated(Bytes bytes) {
        for (int changes = luck.Range(0, 4); changes > 0 && !bytes.empty(); --changes) {
            const auto at = bytes.begin() + luck.Range(0, Count(bytes));
            switch (luck.Range(0, 6)) {
                case 0: bytes.erase(at, bytes.end()); break;
                case 1: bytes.insert(at, luck.Range(1, 300), static_cast<uint8_t>(luck.Next())); break;
                case 2: std::generate(at, bytes.end(), [this] { return luck.Next(); }); break;
                case 3: *at = 0xFF; break;
                default: *at ^= 1 << luck.Range(0, 8);
            }
        }
        // Mostly the length is mended, so that the damage gets past the framing.
        if (bytes.size() >= 4 && luck.Value() < 0.8f) {
            // The length comes first, low byte first, and leaves out the 4 header bytes: for 304
            // bytes it is 300, written 0x2C, 0x01.
            bytes[0] = static_cast<uint8_t>(bytes.size() - 4);
            bytes[1] = static_cast<uint8_t>((bytes.size() - 4) >> 8);
        }
        return bytes;
    }

    // Sends 500 frames of 40 packets, 20000 in all. They are queued directly because Arrive would
    // run a frame for each. Only printing is turned down; ExpectedLog still counts the drops.
    void Fuzz(int peer, const std::vector<Bytes>& frames) {
        Log::SetPrintLevel(Log::Level::Error);
        for (int frame = 0; frame < 500; ++frame) {
            for (int packet = 0; packet < 40; ++packet)
                ends->events.push_back({Kind::Received, peer, Mutated(luck.Pick(frames))});
            RunFrames();
        }
    }

    std::shared_ptr<FarEnds> ends = std::make_shared<FarEnds>();
    Ref<NetLamp> lamp;
    Ref<Object> ball;
    // A fixed seed, so a failing run can be repeated.
    RandomSource luck{7};
};

TEST_F(HostilePeerTest, ARemoteCallIsFramedAsHashTargetAndArguments) {
    ends->received.clear();
    lamp->RpcFlash(300);
    RunFrames();
    const uint32_t hash = Wire::Hash("NetLamp:Rpc:RpcFlash");
    const auto byte = [](uint32_t value) { return static_cast<uint8_t>(value); };
    // The length 8 covers what follows the first four bytes: 0xFB and the four hash bytes make 5,
    // the target 1, and the argument 300 the last 2.
    EXPECT_THAT(ends->received[Honest], ElementsAre(8, 0, 2, 0, 0xFB, byte(hash), byte(hash >> 8), byte(hash >> 16),
                                                    byte(hash >> 24), lamp->GetNetId(), 0xF1, 0x3C));
}

TEST_F(HostilePeerTest, UnsoundAndUnrightfulFramesAreNeitherRunNorRelayed) {
    const NetId own = lamp->GetNetId();
    NetLamp& otherPlayer = *Lobby().MemberAt(1)->Find<NetLamp>();
    // Given a frame to go out before the records are cleared, so this change is not mistaken for a
    // relayed one.
    lamp->level = 5;
    RunFrames();
    // Each case pairs a frame with words that the log must contain, so it has to be refused for
    // the right reason. The last one claims 200 bytes of content but brings a single byte.
    const std::pair<const char*, Bytes> cases[] = {
        {"no right", Command("NetLamp:Cmd:CmdSetLevel", otherPlayer.GetNetId(), 1)},
        {"no right", Command("NetLamp:Cmd:CmdSetLevel", LampAt("Twin").GetNetId(), 1)},
        {"host's alone", Command("NetLamp:Cmd:CmdReset", own)},
        {"host's alone", Command("NetLamp:Rpc:RpcFlash", own, 1)},
        {"RPC RpcFlash called on server.",
         EncodeFrame(FrameId::RemoteCall, Wire::Hash("NetLamp:Rpc:RpcFlash"), own, 1)},
        {"no command has", Command("NetLamp:Cmd:CmdExplode", own)},
        {"has no CmdRing", Command("NetChime:Cmd:CmdRing", Net::IdOf(ball))},
        {"ends before", Command("NetLamp:Cmd:CmdRename", own, "Cut")},
        {"follow its last field", Command("NetLamp:Cmd:CmdSetLevel", own, 1, 1)},
        {"too long", Command("NetLamp:Cmd:CmdRename", own, std::string(9000, 'a'), Glow::Dim, 0)},
        {"too great", NetFrame::Encode(MsgNote::Id, uint8_t{9}, uint8_t{0})},
        {"nothing here handles", NetFrame::Encode(999)},
        {"nothing here handles", EncodeFrame(FrameId::Despawn, own)},
        {"impossible pose", EncodeFrame(FrameId::Pose, PoseRecord{Net::IdOf(ball), false, {.position = Vec3(1e30f)}})},
        {"not free", EncodeFrame(FrameId::AddPlayer, 1)},
        {"last frame of a packet", {200, 0, 60, 0, 1}},
    };
    ends->received.clear();
    for (const auto& [reason, frame] : cases) {
        ExpectedLog logged(reason);
        Arrive(Rogue, frame);
    }
    // A sound pose, but from a peer that does not own the ball, so it must not move.
    Arrive(Honest, EncodeFrame(FrameId::Pose, PoseRecord{Net::IdOf(ball), false, {.position = Vec3(1)}}));
    RunFrames();

    EXPECT_TRUE(ends->received.empty());
    EXPECT_EQ(lamp->level, 5);
    EXPECT_EQ(otherPlayer.level, 0);
    EXPECT_EQ(ball->Position(), Vec3(0));
}

TEST_F(HostilePeerTest, PeersThatDoNotGreetProperlyAreDropped) {
    ExpectedLog silent("stayed silent");
    for (int peer : {3, 4, 5}) ends->events.push_back({Kind::Connected, peer});
    Arrive(4, NetFrame::Encode(MsgNote::Id, "No greeting"));
    Arrive(5, EncodeFrame(FrameId::Hello, ProtocolVersion, NetCall::Fingerprint() + 1));
    // The wrong first frame and the wrong fingerprint are punished at once; peer 3, which sent
    // nothing, is still given time.
    EXPECT_THAT(ends->hungUp, ElementsAre(4, 5));

    // With the next test, which welcomes a greeting after 7 seconds, this places the limit between
    // 7 and 11.
    RunSeconds(11);
    EXPECT_THAT(ends->hungUp, ElementsAre(3, 4, 5));
    EXPECT_EQ(Net::Connections().size(), 3u);
    EXPECT_TRUE(notes.empty());
    // Asked with contains, since indexing the map would create the entry.
    EXPECT_FALSE(ends->received.contains(3));
}

TEST_F(HostilePeerTest, AGreetingResentForSecondsOverAPoorLineIsWelcomed) {
    ends->events.push_back({Kind::Connected, 6});
    RunSeconds(7);
    Arrive(6, EncodeFrame(FrameId::Hello, ProtocolVersion, NetCall::Fingerprint()));
    EXPECT_FALSE(ends->hungUp.contains(6));
    EXPECT_TRUE(ends->received.contains(6)) << "no welcome";
    EXPECT_EQ(Net::Connections().size(), 4u);
}

TEST_F(HostilePeerTest, FuzzedFramesLeaveTheHostAndOtherPlayersUndisturbed) {
    const Ref<NetLamp> otherPlayer = Lobby().MemberAt(1)->Find<NetLamp>();
    ExpectedLog dropped("Dropped");
    Fuzz(Rogue, SoundFramesOfRogue());
    EXPECT_GT(dropped.Count(), 5000);
    // Shows that many frames got past the checks and ran; otherwise the fuzzing would test only
    // the framing.
    EXPECT_GT(lamp->heard.size(), 500u);

    EXPECT_THAT(otherPlayer->heard, ElementsAre("gained"));
    Arrive(Honest, Command("NetLamp:Cmd:CmdSetLevel", otherPlayer->GetNetId(), 3));
    EXPECT_EQ(otherPlayer->level, 3);
    // Reads all that the honest peer was sent since setup; one malformed frame would throw.
    for (NetReader reader(ends->received[Honest]); !reader.AtEnd();) ASSERT_NO_THROW(reader.Next<NetFrame>());
}

TEST_F(HostilePeerTest, FuzzedFramesFromTheHostDoNotBreakAClient) {
    for (const Bytes& frame : SoundFramesOfRogue()) Arrive(Rogue, frame);
    // A changed list, a remote call and a new owner put more kinds of frame into the stream to be
    // damaged.
    lamp->colours = {1, 2};
    lamp->RpcFlash(1);
    Net::SetOwner(*ball, Net::Connections().at(Honest));
    RunFrames();
    // Copied before the host shuts down, since the client session will use the same records.
    const Bytes stream = ends->received[Honest];
    std::vector<Bytes> frames;
    for (const NetFrame& frame : SplitPacket(stream))
        frames.push_back(NetFrame::Encode(frame.id, WireTail{frame.payload}));

    Scene::Shutdown();
    Scene::LoadNow("test/net/hall");
    Net::StartClient("", 0);
    RelayNotes();
    // Peer 1 now plays the host, no longer the rogue.
    ends->events.push_back({Kind::Connected, 1});
    Arrive(1, stream);
    // The undamaged stream must first give the client its objects, or the damaged frames would
    // find nothing to act on.
    ASSERT_EQ(Scene::Find<FancyLamp>()->label, "Rogue and Ball from afar");

    ExpectedLog dropped("Dropped");
    Fuzz(1, frames);
    EXPECT_GT(dropped.Count(), 5000);
}

}  // namespace
}  // namespace brambleton
