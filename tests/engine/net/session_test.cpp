/*
 * Plays whole sessions between several processes, one host and its clients, over a perfect and a
 * poor link. Each process runs the same test body and picks its part by `peers.Index()`, where 0
 * is the host. `RunUntil` keeps frames going until a state has arrived, and `Meet` holds the peers
 * at a common point, so each `Meet` must be reached by all of them, even by one that sits a part
 * out.
 */
#include "engine/net/net_fixtures.h"
#include "engine/net/transform_sync.h"
#include "engine/physics/body.h"
#include "support/own_process.h"
#include "support/peer_group.h"

namespace brambleton {
namespace {

using testing::ElementsAre;

class SessionTest : public NetTest, public testing::WithParamInterface<LinkQuality> {
protected:
    /// The peers fork from the test body, which a skip from there would not stop, so the whole test plays apart when
    /// others have run before it.
    void SetUp() override {
        if (RanInAProcessOfItsOwn()) GTEST_SKIP() << "played in a process of its own";
    }

    void Start(PeerGroup& peers) {
        ASSERT_TRUE(peers.IsHost() ? Net::StartHost(peers.Port()) : Net::StartClient("127.0.0.1", peers.Port()));
        RelayNotes();
    }

    void Enter(PeerGroup& peers) {
        Start(peers);
        // The count is of the lobby's whole life, so a peer can enter this way once.
        ASSERT_TRUE(peers.RunUntil([] { return Lobby().Heard("entered") == 1; }));
    }

    /// One after the other, so that each peer's index is its connection id and its slot.
    void EnterInTurn(PeerGroup& peers, int count) {
        for (int turn = 0; turn < count; ++turn) {
            if (peers.Index() == turn) {
                Enter(peers);
                Lobby().AddPlayer(1);
                ASSERT_TRUE(peers.RunUntil([&] { return Lobby().MemberAt(turn); }));
            }
            peers.Meet();
        }
        // A peer past the count has not joined, so no members will come to it: with four peers and
        // a count of 3, index 3 leaves here.
        if (peers.Index() >= count) return;
        ASSERT_TRUE(peers.RunUntil([&] { return Count(Lobby().Members()) == count; }));
    }

    /// The host spawns a template for the first client; every peer gets its copy.
    template <class T>
    static Ref<T> SpawnForFirstClient(PeerGroup& peers, std::string_view name) {
        // The first client has index 1, hence connection 1.
        if (peers.IsHost()) Net::Spawn(*Make(name), Net::Connections().at(1));
        EXPECT_TRUE(peers.RunUntil([] { return Scene::Find<T>(); }));
        peers.Meet();
        return Scene::Find<T>();
    }

    static std::vector<Ref<Object>> Runners() {
        std::vector<Ref<Object>> runners = Scene::KeptRoots();
        std::erase_if(runners, [](const Object* object) { return object->Name() != "Runner"; });
        return runners;
    }
};

INSTANTIATE_TEST_SUITE_P(Links, SessionTest, testing::Values(LinkQuality::Perfect, LinkQuality::Poor),
                         [](const auto& link) { return link.param.loss > 0 ? "Poor" : "Perfect"; });

TEST_P(SessionTest, FourPlayersFillTheLobbyAndAFifthIsRefused) {
    PeerGroup peers(4, GetParam());
    EnterInTurn(peers, 3);
    // A second player of the same peer takes the last slot, so slots 0 to 3 belong to peers 0, 1,
    // 2 and 2.
    if (peers.Index() == 2) Lobby().AddPlayer(2);
    if (peers.Index() < 3) {
        ASSERT_TRUE(peers.RunUntil([] { return Lobby().MemberAt(3); }));
    }
    peers.Meet();

    if (peers.Index() == 3) {
        Enter(peers);
        Lobby().AddPlayer(1);
        EXPECT_TRUE(peers.RunUntil([] { return Lobby().Heard("refused") == 1; }));
    }
    ASSERT_EQ(Lobby().Members().size(), 4u);
    for (const NetLobbyMember* member : Lobby().Members()) {
        // For slot 3 the smaller of 3 and 2 names peer 2. The fourth peer matches no slot and must
        // own none.
        EXPECT_EQ(member->IsOwnPlayer(), std::min(member->Slot(), 2) == peers.Index());
        EXPECT_EQ(member->HasAuthority(), peers.IsHost());
    }
    peers.Meet();

    if (peers.Index() == 2) Lobby().MemberAt(3)->RemovePlayer();
    // Slot 2 belongs to the same peer as the removed player and must stay.
    EXPECT_TRUE(peers.RunUntil([] { return Lobby().Members().size() == 3 && Lobby().MemberAt(2); }));
    peers.Meet();
}

TEST_P(SessionTest, ALateJoinerGetsEveryObjectWithItsFullState) {
    PeerGroup peers(2, GetParam());
    // The host derives this template at run time and the client does not, so the client builds the
    // object through the handler.
    Net::SetSpawnHandler("derived/", [](const std::string&, Vec3, Quat) { return Make("runner"); });
    if (peers.IsHost()) {
        Enter(peers);
        // Done before the spawns below, while the last root is still a lamp of the scene.
        Scene::Roots().back()->Find<NetLamp>()->level = 9;
        FancyLamp& lamp = *Make("lamp")->Find<FancyLamp>();
        lamp.GetObject().SetPosition(Vec3(1, 2, 3));
        Net::Spawn(lamp.GetObject());
        Net::Spawn(*Make("lamp:Spare"));
        Net::Spawn(*Instantiate(Templates::Derive("derived/runner", Templates::Get("test/net/runner"))));
        // `Bright` is 2, which becomes the level. It is set after the spawn but before a frame has
        // run, so `levelAtStart` must be 2 on the host, and on the client if the state comes
        // before the start.
        lamp.CmdRename("Porch", Glow::Bright, nullptr);
        lamp.colours = {4, -1};
        lamp.tint = Color::White;
        lamp.Find<NetChime>()->rings = 5;
    }
    peers.Meet();
    if (!peers.IsHost()) Enter(peers);
    peers.RunSeconds(0.1);

    const FancyLamp& lamp = *Scene::Find<FancyLamp>();
    EXPECT_EQ(lamp.levelAtStart, 2);
    EXPECT_EQ(lamp.shownLabel, "Porch");
    EXPECT_THAT(lamp.colours, ElementsAre(4, -1));
    EXPECT_EQ(lamp.tint, Color::White);
    EXPECT_EQ(lamp.Find<NetChime>()->rings, 5);
    EXPECT_EQ(lamp.GetObject().Position(), Vec3(1, 2, 3));
    EXPECT_EQ(Scene::Roots().at(0)->Find<NetLamp>()->level, 0);
    EXPECT_EQ(Scene::Roots().at(1)->Find<NetLamp>()->level, 9);
    EXPECT_TRUE(LampAt("Spare").IsSpawned());
    EXPECT_EQ(Scene::FindAll<NetChime>().size(), 2u);
    peers.Meet();

    if (peers.IsHost()) lamp.GetObject().Destroy();
    EXPECT_TRUE(peers.RunUntil([] { return !Scene::Find<FancyLamp>(); }));
    peers.Meet();
}

TEST_P(SessionTest, OnlyTheOwnerCommandsAndAuthorityMoves) {
    PeerGroup peers(3, GetParam());
    EnterInTurn(peers, 3);
    FancyLamp& lamp = *SpawnForFirstClient<FancyLamp>(peers, "lamp");
    EXPECT_EQ(lamp.HasAuthority(), peers.Index() == 1);

    // Not the owner: 99 must never show, and the second of frames further down gives it time to.
    if (peers.Index() == 2) lamp.CmdSetLevel(99);
    if (peers.Index() == 1) {
        lamp.CmdSetTint(Color::White);
        lamp.Find<NetChime>()->CmdRing();
        lamp.CmdRename("Ada", Glow::Warm, &LampAt("Twin").GetObject());
    }
    ASSERT_TRUE(peers.RunUntil([&] { return lamp.shownLabel == "Ada and Twin from afar"; }));
    peers.RunSeconds(1);
    EXPECT_EQ(lamp.level, 1);
    EXPECT_EQ(lamp.tint, Color::White);
    EXPECT_EQ(lamp.Find<NetChime>()->rings, 1);
    peers.Meet();

    if (peers.IsHost()) Net::SetOwner(lamp.GetObject(), Net::Connections().at(2));
    ASSERT_TRUE(peers.RunUntil([&] { return lamp.HasAuthority() == (peers.Index() == 2); }));
    if (peers.Index() == 2) lamp.CmdSetLevel(7);
    ASSERT_TRUE(peers.RunUntil([&] { return lamp.level == 7; }));
    // By index. Command bodies run on the host alone, so clients note just their authority. The 1
    // is `Warm`, set by the rename's inner call, hence "here".
    const std::vector<std::string> expected[] = {
        {"level 1 from here", "level 7 from afar"}, {"gained", "lost"}, {"gained"}};
    EXPECT_EQ(lamp.heard, expected[peers.Index()]);
    peers.Meet();
}

TEST_P(SessionTest, MessagesCallsAndListsKeepTheirOrder) {
    PeerGroup peers(2, GetParam());
    EnterInTurn(peers, 2);
    NetLamp& lamp = LampAt("Twin");
    lamp.heard.clear();
    // Takes the place of the client handler that keeps notes; the host still passes each note on.
    Net::HandleOnClient(MsgNote::Id, [&](const ReceivedMessage&) { lamp.heard.push_back("note"); });
    peers.Meet();

    std::vector<std::string> expected;
    for (int round = 1; round <= 60; ++round) {
        // Rounds 20, 40 and 60 carry 60000 bytes each, which is where the 180000 further down
        // comes from.
        const size_t pictureSize = round % 20 == 0 ? 60000 : 1;
        expected.insert(expected.end(), {"note", fmt::format("flash {0} with {0} colours", round),
                                         fmt::format("picture of {}", pictureSize)});
        if (!peers.IsHost()) continue;
        Net::SendToHost(MsgNote());
        lamp.colours.push_back(round);
        // The list grew just before, so a client that hears flash 7 must already hold seven
        // colours.
        lamp.RpcFlash(round);
        lamp.RpcShowPicture(Bytes(pictureSize));
        peers.RunSeconds(0.02);
    }
    ASSERT_TRUE(peers.RunUntil([&] { return lamp.heard.size() == expected.size(); }));
    // The host has one copy of the list, which may have grown before its own client hears the call.
    if (!peers.IsHost()) {
        EXPECT_EQ(lamp.heard, expected);
        EXPECT_GT(Net::Traffic().bytesReceived, 180000);
        // There and back is twice the delay, in milliseconds: 0.05 seconds would give 100.
        EXPECT_NEAR(Net::RoundTripTime(), GetParam().delay * 2000, 80);
    }
    peers.Meet();
}

TEST_P(SessionTest, AllChangeSceneTogetherAndComeBack) {
    PeerGroup peers(4, GetParam());
    EnterInTurn(peers, 3);
    const auto changeScene = [&](const std::string& name, int changes) {
        peers.Meet();
        if (peers.Index() == 3) return;
        if (peers.IsHost()) {
            Net::ChangeScene(name);
            Net::SendToAll(MsgNote(name));
        }
        // `changes` is a running total, since neither the hooks nor the notes are cleared between
        // scenes.
        EXPECT_TRUE(peers.RunUntil([&] { return Lobby().Heard("changed") == changes; }));
        EXPECT_EQ(Scene::Name(), name);
        EXPECT_EQ(Count(notes), changes);
        peers.RunSeconds(2);
    };

    // Three players but one without a runner, so two runners are expected in the yard.
    Lobby().slotWithoutGamePlayer = 2;
    changeScene("test/net/yard", 1);
    const std::vector<Ref<Object>> runners = Runners();
    if (peers.Index() == 3) {
        peers.RunSeconds(1);
        Start(peers);
        EXPECT_TRUE(peers.RunUntil([] { return Lobby().Heard("lost") == 1; }));
        EXPECT_EQ(Scene::Name(), "test/net/hall");
    } else {
        ASSERT_EQ(runners.size(), 2u);
        EXPECT_EQ(runners[1]->Find<NetChime>()->IsOwnPlayer(), peers.Index() == 1);
        EXPECT_EQ(Net::HasAuthority(*runners[1]), peers.Index() == 1);
        EXPECT_TRUE(LampAt("YardLamp").IsSpawned());
        NetLamp& guest = *Lobby().MemberAt(1)->Find<NetLamp>();
        // The client has no authority over its lobby member, but may command it as its own player.
        if (peers.Index() == 1) guest.CmdSetLevel(4);
        EXPECT_TRUE(peers.RunUntil([&] { return guest.level == 4; }));
    }

    // The same scene again: the runners must be the very objects from before, neither lost nor
    // doubled.
    changeScene("test/net/yard", 2);
    EXPECT_EQ(Runners(), runners);

    changeScene("test/net/hall", 3);
    if (peers.Index() < 3) {
        EXPECT_TRUE(Runners().empty());
        EXPECT_EQ(Lobby().Members().size(), 3u);
        EXPECT_TRUE(LampAt("Twin").IsSpawned());
        EXPECT_TRUE(Lobby().FindInChildren<NetLamp>()->IsSpawned());
    }
    peers.Meet();
}

TEST_P(SessionTest, ALostClientLeavesNothingBehindAndALostHostIsNoticed) {
    PeerGroup peers(3, GetParam());
    EnterInTurn(peers, 3);
    FancyLamp& lamp = *SpawnForFirstClient<FancyLamp>(peers, "lamp");

    if (peers.Index() == 1) {
        peers.Unplug();
    } else {
        EXPECT_TRUE(peers.RunUntil([] { return !Lobby().MemberAt(1); }));
        // The lamp outlives its owner and falls back to the host.
        EXPECT_EQ(lamp.HasAuthority(), peers.IsHost());
        EXPECT_EQ(Lobby().Heard("dropped 1"), peers.IsHost());
    }
    peers.Meet();

    if (peers.IsHost()) {
        peers.Unplug();
    } else {
        // Client 1 hears its own unplugging here, client 2 the host's.
        EXPECT_TRUE(peers.RunUntil([] { return Lobby().Heard("lost") == 1; }));
        lamp.CmdSetLevel(1);
        Net::SendToHost(MsgNote());
    }
    peers.Meet();
}

TEST_P(SessionTest, LastWordsArriveBeforeAHangUp) {
    PeerGroup peers(3, GetParam());
    EnterInTurn(peers, 3);
    peers.Meet();
    if (peers.IsHost()) {
        Net::Connections().at(1)->Send(MsgNote("kicked"));
        // No frame runs between the two, so the hang-up must wait for the message to go out. The
        // same holds for the goodbye and `Stop`.
        Net::Connections().at(1)->Disconnect();
        peers.RunSeconds(1);
        Net::SendToAll(MsgNote("goodbye"));
        Net::Stop();
    } else {
        EXPECT_TRUE(peers.RunUntil([] { return Lobby().Heard("lost") == 1; }, 4));
        EXPECT_THAT(notes, ElementsAre(peers.Index() == 1 ? "kicked" : "goodbye"));
    }
    peers.Meet();
}

TEST_P(SessionTest, ABodyMovesSmoothlyOnOtherPeersAndJumpsWhenTeleported) {
    PeerGroup peers(3, GetParam());
    EnterInTurn(peers, 3);
    TransformSync& sync = *SpawnForFirstClient<TransformSync>(peers, "ball");
    Body& body = *sync.Find<Body>();
    constexpr float speed = 6;
    constexpr float perStep = speed * Time::StepLength;

    if (sync.HasAuthority()) {
        body.SetVelocity({speed, 0});
        peers.RunSeconds(6);
        body.SetVelocity({0, 0});
        sync.Teleport({0, 100, 0});
    } else {
        // A second of travel lets the motion settle before it is measured.
        ASSERT_TRUE(peers.RunUntil([&] { return body.Position().x > speed; }));
        EXPECT_FLOAT_EQ(body.Velocity().x, speed);
        int steps = 0;
        int unevenSteps = 0;
        for (float last = body.Position().x; body.Position().y == 0 && steps < 600; ++steps) {
            RunFrames();
            // `exchange` yields the old x and stores the new one, which leaves this frame's move.
            // At 60 steps a second a step is 0.1, and a move outside 0.075 to 0.125 counts as
            // uneven.
            unevenSteps += std::abs(body.Position().x - std::exchange(last, body.Position().x) - perStep) > perStep / 4;
        }
        EXPECT_LT(unevenSteps, steps / 20);
        // The loop ends at the first frame off y 0, so a glide towards the target would be caught
        // part of the way.
        EXPECT_EQ(body.Position(), Vec2(0, 100));
    }
    peers.Meet();
}

TEST_P(SessionTest, ALocalPoseFollowsItsNewOwner) {
    PeerGroup peers(3, GetParam());
    EnterInTurn(peers, 3);
    Object& kite = SpawnForFirstClient<TransformSync>(peers, "kite")->GetObject();
    Object& hand = *Object::Create("Hand");
    // The hands stand at x 0, 10 and 20, so the kite agrees between peers in its local pose but
    // not in the world.
    hand.SetPosition(Vec2(peers.Index() * 10, 0));
    kite.SetParent(&hand, Keep::LocalPose);

    for (int owner : {1, 0, 2}) {
        if (peers.IsHost()) Net::SetOwner(kite, Net::Connections().at(owner));
        // Differs for each owner, so a pose left from the last round cannot pass: x is 2, then 1,
        // then 3.
        const Vec3 target(owner + 1, 2, 3);
        if (peers.Index() == owner) {
            ASSERT_TRUE(peers.RunUntil([&] { return Net::HasAuthority(kite); }));
            kite.SetLocalPosition(target);
            kite.SetLocalScale(target);
            kite.SetLocalAngle(90);
        }
        EXPECT_TRUE(peers.RunUntil([&] { return kite.LocalPosition() == target && kite.LocalScale() == target; }, 2));
        EXPECT_NEAR(kite.LocalAngle(), 90, 0.01);
        peers.Meet();
    }
}

}  // namespace
}  // namespace brambleton
