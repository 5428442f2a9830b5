#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/assets/localization.h"
#include "engine/net/net.h"
#include "engine/scene/objects/object.h"
#include "engine/scene/scene.h"
#include "game/character/art/outfits/outfit_parts.h"
#include "game/match/versus/versus_control.h"
#include "game/net/lobby_manager.h"
#include "game/online/matchmaking/transporter.h"
#include "game/saves/profile/profile_file.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/profile/stats.h"
#include "game/saves/profile/xml_saver.h"
#include "support/expected_log.h"
#include "support/online/relayed_party.h"
#include "support/shown_messages.h"

// A host and its clients find each other's relay through our region service and play party rounds through it, the
// clients having only the lobby's code. The relay holds every datagram that it passes on for 75 ms, give or take 20,
// and loses one in twenty.

namespace brambleton {
namespace {

TEST_F(RelayedParty, AClientWithTheCodeJoinsThroughTheRelayAndBothAgreeAfterEveryRound) {
    StartServer();
    StartMatch(GameMode::PARTY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60));
    EXPECT_EQ(Net::IsHost(), peers.IsHost());
    EXPECT_FALSE(Transporter::Instance().AwaitingHostAddress());
    EXPECT_FALSE(Transporter::Instance().LostRelay());
    // Through the relay, a round trip takes the relay's two holds at least.
    if (!peers.IsHost()) {
        EXPECT_GE(Net::RoundTripTime(), 100);
    }
    peers.Meet();

    PlayRoundsAndAgree(2);
}

/// A full lobby: the host and three clients, each a process of its own behind the same relay.
class FourThroughTheRelay : public RelayedParty {
protected:
    FourThroughTheRelay() : RelayedParty(4) {}
};

TEST_F(FourThroughTheRelay, ThreeClientsJoinByTheCodeAndAllFourAgreeAfterEachOfThreeRounds) {
    StartServer();
    StartMatch(GameMode::PARTY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60));
    EXPECT_EQ(Net::Connections().size(), peers.IsHost() ? 4u : 0u);
    EXPECT_EQ(Session().GetLobbyPlayers().size(), 4u);
    peers.Meet();

    PlayRoundsAndAgree(3);
}

TEST_F(FourThroughTheRelay, ARelayKilledInMidMatchSendsEveryPeerToTheMenuWithAMessageAndLeavesTheProfileWhole) {
    SaveFileData profile;
    profile.GetStat(Stats::OutfitsUnlocked).values.at(ToInt(Animals::HORSE)) = OutfitPartFlag(Animals::HORSE, "TopHat");
    ASSERT_TRUE(ProfileFile().Save(profile));
    StartServer();
    Ref<ShownMessages> shown = Object::Create("Shown messages")->Add<ShownMessages>();
    StartMatch(GameMode::PARTY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60));
    TakeFromTheBox();
    if (HasFatalFailure()) return;
    peers.Meet();

    // The host hears that the relay is silent, or that its clients are, whichever comes first.
    const std::string relayGone = Localization::Translate("Network/Disconnected");
    const std::string hostGone = "The connection to the game was lost.";
    ExpectedLog clientGone("Client disconnected", ExpectedLog::Need::Maybe);
    if (peers.IsHost()) roles->Server().Kill();
    EXPECT_TRUE(WaitUntil(IsBackAtMainMenu, 40));
    EXPECT_TRUE(shown->Has(hostGone) || (peers.IsHost() && shown->Has(relayGone))) << fmt::format("{}", shown->texts);
    RunSeconds(1.5);
    Screenshot(fmt::format("relay_killed_peer_{}", peers.Index()));

    // Whatever the game wrote on its way back, the profile on disk reads back whole.
    StatTracker& stats = StatTracker::Instance();
    EXPECT_TRUE(WaitUntil([&] { return stats.MainUserSaveStatus() != StatTracker::SaveFileStatus::SAVING; }, 10));
    SaveFileData loaded;
    ProfileFile().Load(loaded);
    const auto fromStats = [](const std::string& text) { return text.substr(text.find("<stats>")); };
    EXPECT_EQ(fromStats(XMLSaver::GetSaveText(loaded)), fromStats(XMLSaver::GetSaveText(profile)));
    peers.Meet();
}

TEST_F(RelayedParty, TheRealTreehouseOpensForHostAndClientOnceTheRelayHasSaidWhereItSeesTheHost) {
    StartServer();
    for (int peer = 0; peer < 2; ++peer) {
        if (peer == peers.Index()) {
            OpenSession(true);
            EXPECT_TRUE(JoinWithPad(static_cast<Animals>(peer + 1)));
        }
        peers.Meet();
    }
    EXPECT_TRUE(WaitUntil(TreehouseReady, 30));
    RunSeconds(2);
    Screenshot(peers.IsHost() ? "relayed_treehouse_host" : "relayed_treehouse_client");
    EXPECT_FALSE(Transporter::Instance().AwaitingHostAddress());
    EXPECT_TRUE(Net::IsConnected());
    peers.Meet();
    EXPECT_EQ(Net::Connections().size(), peers.IsHost() ? 2u : 0u);
    peers.Meet();
}

TEST_F(RelayedParty, ARelayThatDiesSendsTheHostAndTheClientBackToTheMenu) {
    StartServer();
    StartMatch(GameMode::PARTY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60));
    peers.Meet();
    ExpectedLog lost(peers.IsHost() ? "Relay transport: the relay has stopped answering"
                                    : "AbortGameInProgress called with reason The connection to the game was lost.");
    ExpectedLog clientGone("Client disconnected", ExpectedLog::Need::Maybe);
    if (peers.IsHost()) roles->Server().Stop();
    EXPECT_TRUE(WaitUntil(IsBackAtMainMenu, 40));
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
