#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/assets/localization.h"
#include "engine/net/net.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/system/preferences.h"
#include "game/character/art/outfits/outfit_parts.h"
#include "game/core/rules/game_settings.h"
#include "game/match/versus/versus_control.h"
#include "game/net/lobby_manager.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/local_lobby.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/online/matchmaking/region_pinger.h"
#include "game/online/matchmaking/relay_constants.h"
#include "game/online/matchmaking/server_connection_data.h"
#include "game/online/matchmaking/transporter.h"
#include "game/online/relay/service/brt_online_connector.h"
#include "game/online/relay/service/service.h"
#include "game/saves/profile/profile_file.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/profile/stats.h"
#include "game/saves/profile/xml_saver.h"
#include "server/relay_roles.h"
#include "support/expected_log.h"
#include "support/party_rounds.h"
#include "support/shown_messages.h"

// A host and its clients find each other's relay through our region service and play party rounds through it, the
// clients having only the lobby's code. The relay holds every datagram that it passes on for 75 ms, give or take 20,
// and loses one in twenty.

namespace brambleton {
namespace {

constexpr const char* LobbyCode = "RLY7";

/// A lobby record that the host has published under its code, whose host has just beaten, with room, waiting in its
/// treehouse, so that a joiner's checks pass.
class CodedLobby : public LocalLobby {
public:
    bool IsValid() const override { return true; }
    std::string GetLobbyCode() const override { return LobbyCode; }
    int64_t GetLastHeartbeat() const override { return GetServerTime(); }
    int GetPlayerCount() const override { return 1; }
    int GetMatchProgress() const override { return 0; }
    bool GetLobbyJoinable() const override { return true; }
};

Routine Ended(Routine routine, std::shared_ptr<std::string> failure) {
    try {
        co_await std::move(routine);
        *failure = "";
    } catch (const std::exception& failed) {
        *failure = failed.what();
    }
}

class RelayedParty : public PartyRounds {
protected:
    explicit RelayedParty(int players = 2) : PartyRounds(players, LinkQuality::Perfect, 3) {}

    /// Runs a routine of the online services to its end; empty if it succeeded, else its failure.
    static std::string Await(Routine routine) {
        auto failure = std::make_shared<std::string>("never ended");
        BRTOnlineConnector::Instance()->StartRoutine(Ended(std::move(routine), failure));
        if (!WaitForBackground([&] { return *failure != "never ended"; }, 60)) return "never ended";
        return *failure;
    }

    /// As the online menu and the matchmaker would: the regions and the fastest, then the host's free relay or the
    /// relay that holds the lobby's code.
    void ChooseSession() override {
        PartyRounds::ChooseSession();
        GameSettings& settings = GameSettings::GetInstance();
        const std::string service = "http://127.0.0.1:" + std::to_string(regionsPort);
        Preferences::SetText("relayRegionFiles", service + "/region-files");
        Preferences::SetText("relayRegionsHost", service);
        Preferences::SetInt("relayServicePort", regionsPort);
        Preferences::SetInt("relayServiceSsl", 0);
        if (!BRTOnlineConnector::Instance()) Object::Create("Online Connector")->Add<BRTOnlineConnector>();
        Transporter::Instance().Initialize();

        ASSERT_EQ(Await(RelayConstants::PopulateAvailableRegions()), "");
        ASSERT_EQ(Await(RegionPinger::PingAllRegions()), "");
        ASSERT_TRUE(settings.SelectedRegion);
        EXPECT_EQ(settings.SelectedRegion->id, "local");
        EXPECT_GE(settings.SelectedRegion->ping, 0);

        auto relay = std::make_shared<ServerConnectionData>();
        if (peers.IsHost()) {
            ASSERT_EQ(Await(BRTOnlineConnector::Service().SendGetNextAvailableServer(relay)), "");
        } else {
            // The host's room reaches the region service a moment after it opens.
            ExpectedLog notYet("Status code 404", ExpectedLog::Need::Maybe);
            std::string failure;
            for (int attempt = 0; attempt < 20; ++attempt) {
                failure = Await(BRTOnlineConnector::Service().SendGetServerForGame(LobbyCode, relay));
                if (failure.empty()) break;
                RunSeconds(0.5);
            }
            ASSERT_EQ(failure, "");
        }
        EXPECT_EQ(relay->port, relayPort);
        settings.UseRelay = true;
        settings.RelayServerConnectionData = relay;
        Matchmaker::Instance().CurrentLobby = std::make_shared<CodedLobby>();
    }

    /// The host starts our server, with its relay holding and losing datagrams, and tells the others its ports.
    void StartServer() {
        // The relay holds datagrams for real milliseconds, which the game must count at the same speed.
        peers.PaceToTheWallClock();
        if (peers.IsHost()) {
            roles = std::make_unique<RolesProcess>(
                Store::SQLite, std::vector<std::string>{"--relay-test-delay", "75", "--relay-test-jitter", "20",
                                                        "--relay-test-loss", "5"});
            roles->WaitForRelay();
        }
        const std::vector<uint64_t> ports =
            peers.Share(roles ? roles->RegionsPort() * 65536ull + roles->RelayPort() : 0);
        regionsPort = static_cast<int>(ports[0] / 65536);
        relayPort = static_cast<int>(ports[0] % 65536);
    }

    /// Rounds in which each peer in turn runs to the goal and the others into the pit; all agree after each.
    void PlayRoundsAndAgree(int rounds) {
        for (int round = 1; round <= rounds; ++round) {
            SCOPED_TRACE(fmt::format("round {}", round));
            ASSERT_EQ(Versus().RoundNumber(), round);
            TakeFromTheBox();
            if (HasFatalFailure()) return;
            PlaceWhereItFits();
            Run(Self() == round);
            if (HasFatalFailure()) return;
            ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60)) << "no next round";
            ExpectAllAgree(fmt::format("after round {}", round));
        }
        peers.Meet();
    }

    static bool IsBackAtMainMenu() {
        return Scene::Name() == "MainMenu" && !LobbyManager::instance() && !Net::IsRunning();
    }

    std::unique_ptr<RolesProcess> roles;
    int regionsPort = 0;
    int relayPort = 0;
};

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
