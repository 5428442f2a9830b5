/*
 * Checks that a join sign looks the same to the host and to a client, whether the client is there
 * from the start or arrives late. Both peers run the same test body and take different branches by
 * IsHost, and Meet holds each until the other has reached the same point. The host spawns the sign
 * and sets its name, tint and state, while the client waits for these to arrive. What the client
 * sets itself must stay on its own screen.
 */
#include "game/lobby/players/player_join_indicator.h"

#include "engine/assets/template.h"
#include "engine/net/net.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "support/session_test.h"

namespace brambleton {
namespace {

const Color Orange = Color::Parse("#f58a1f");

class JoinIndicatorTest : public SessionTest {
protected:
    JoinIndicatorTest() : SessionTest(2) {}

    /// The host's sign, spawned for both peers.
    Ref<playerJoinIndicator> PutUpSign() {
        // Only the host spawns, and the client waits for its copy to turn up. A wait that runs out
        // is reported but does not stop the function, so the result can be null and callers check
        // it.
        if (peers.IsHost()) Net::Spawn(*Template<>("lobby/join_indicator").Instantiate());
        EXPECT_TRUE(WaitUntil([] { return Scene::Find<playerJoinIndicator>() != nullptr; }));
        return Scene::Find<playerJoinIndicator>();
    }

    // A line that cannot be found counts as not shown, so a check that something is shown also
    // proves that it exists.
    static bool Shows(const playerJoinIndicator& sign, const char* text) {
        Ref<Object> line = sign.GetObject().FindChild("Canvas")->FindChild(text);
        return line && line->IsActiveSelf();
    }

    static std::string Name(const playerJoinIndicator& sign) {
        return sign.GetObject().FindChild("Canvas")->FindChild("AnimalName")->Find<Label>()->Text();
    }
};

TEST_F(JoinIndicatorTest, HostsLookReachesTheClientAndTheClientsOwnStaysLocal) {
    GatherPeers();
    Ref<playerJoinIndicator> sign = PutUpSign();
    ASSERT_TRUE(sign);
    EXPECT_TRUE(Shows(*sign, "Press"));
    // Without this meeting the host could change the sign before the client has checked its
    // opening "Press".
    peers.Meet();

    if (peers.IsHost()) {
        sign->setTintColor(Orange);
        sign->setAnimalName(Animals::SHEEP, false);
        sign->PickLevelEnabled();
    }
    // Waits for the line and the name together, as one may arrive before the other. On the host
    // both are set already.
    EXPECT_TRUE(WaitUntil([&] { return Shows(*sign, "PickLevel") && !Name(*sign).empty(); }));
    EXPECT_FALSE(Shows(*sign, "Press"));
    EXPECT_TRUE(Shows(*sign, "AnimalNameShadow"));
    EXPECT_EQ(sign->State(), playerJoinIndicator::IndicatorState::PICKLEVEL);
    EXPECT_EQ(sign->Animal(), Animals::SHEEP);
    const Label& shadow = *sign->GetObject().FindChild("Canvas")->FindChild("AnimalNameShadow")->Find<Label>();
    EXPECT_NE(shadow.color, Orange) << "the shadow keeps its own colour";
    EXPECT_EQ(sign->GetObject().FindChild("Canvas")->FindChild("Ready")->Find<Label>()->color, Orange);
    peers.Meet();

    if (!peers.IsHost()) sign->ReadyEnabled();
    // Nothing should arrive here, so there is nothing to wait for. The half second gives a change
    // that wrongly travelled time to show up on the host.
    RunSeconds(0.5);
    EXPECT_EQ(Shows(*sign, "Ready"), !peers.IsHost());
    EXPECT_EQ(sign->State(), playerJoinIndicator::IndicatorState::PICKLEVEL) << "only the host's change is kept";
    peers.Meet();

    // The host's next change also replaces the "Ready" that the client had put up for itself.
    if (peers.IsHost()) sign->PressEnabled();
    EXPECT_TRUE(WaitUntil([&] { return Shows(*sign, "Press"); }));
    EXPECT_FALSE(Shows(*sign, "Ready"));
    peers.Meet();
}

TEST_F(JoinIndicatorTest, ClientArrivingLateShowsWhatTheHostSet) {
    if (peers.IsHost()) {
        OpenSession();
        JoinWithPad(Animals::HORSE);
        Ref<playerJoinIndicator> sign = PutUpSign();
        sign->setTintColor(Orange);
        sign->ReadyEnabled();
        RunSeconds(0.2);
    }
    // The host gets here only after the sign has its look, and the client joins only afterwards,
    // so it has to receive the present state and not the changes that led to it.
    peers.Meet();
    if (!peers.IsHost()) {
        OpenSession();
        JoinWithPad(Animals::SHEEP);
        Ref<playerJoinIndicator> sign = PutUpSign();
        ASSERT_TRUE(sign);
        RunSeconds(0.2);
        EXPECT_TRUE(Shows(*sign, "Ready"));
        EXPECT_FALSE(Shows(*sign, "Press"));
        // The hidden "Press" line has the tint as well, so it will have the right colour whenever
        // it is shown.
        EXPECT_EQ(sign->GetObject().FindChild("Canvas")->FindChild("Press")->Find<Label>()->color, Orange);
    }
    // Keeps the host in the session until the client has made its checks.
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
