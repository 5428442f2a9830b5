/*
 * Runs the lobby flow end to end against a back end, a relay and a region service run by
 * RolesProcess: one test hosts a lobby, finds it in the browser list and leaves it, the other
 * joins a lobby hosted by someone else. The constructor points the game at the servers, and
 * GoOnline then boots and signs in before a matchmaker is used. The other host is played without a
 * second game, by HostElsewhere, through direct back end calls and a UDP peer. Answers arrive in
 * the background, so the tests wait with WaitForBackground before reading results.
 */
#include <gtest/gtest.h>

#include "engine/assets/localization.h"
#include "engine/net/transport/relay_protocol.h"
#include "engine/system/files/preferences.h"
#include "engine/ui/label.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/menus/buttons/pickable_network_button.h"
#include "game/menus/lobby_browser/steam_lobby_search_list.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/relay_constants.h"
#include "game/online/matchmaking/relay_matchmaker.h"
#include "game/online/matchmaking/server_connection_data.h"
#include "game/online/relay/service/brt_online_connector.h"
#include "game/online/relay/service/service.h"
#include "game/online/relay/service/service_settings.h"
#include "server/relay_roles.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

/// The lobby browser's page without its book: the rows, the count and the two page buttons.
constexpr const char* Browser = R"(
<object name="Browser" layer="UI">
  <Canvas/>
  <UiRect size="2100 1680"/>
  <SteamLobbySearchList SearchResultTemplate="menus/book/parts/lobby_row" ResultListPositions="Row0, Row1"
      NextButton="Later" BackButton="Earlier" NumberPublicGamesFound="Found"/>
  <object name="Found"><UiRect/><Label/><PickableNetworkButton job="NumPublicGamesFound"/></object>
  <object name="Earlier"><UiRect/><PickableNetworkButton job="Prev"/></object>
  <object name="Later"><UiRect/><PickableNetworkButton job="Next"/></object>
  <object name="Row0" position="0 200"/>
  <object name="Row1" position="0 0"/>
</object>)";

/// A routine run to its end, with its failure if it had one.
Routine Capture(Routine routine, std::shared_ptr<std::string> failure, std::shared_ptr<bool> done) {
    // A coroutine keeps its own copies of its parameters, so the shared pointers stay valid
    // however long it is suspended. The catch lets done be set after a failure too; otherwise
    // RunToEnd would wait in vain.
    try {
        co_await std::move(routine);
    } catch (const std::exception& error) {
        *failure = error.what();
    }
    *done = true;
}

class LobbyThroughServerTest : public Playtest {
protected:
    LobbyThroughServerTest() : roles(Store::SQLite) {
        // The ports come from roles, which is already constructed here, and the preferences have
        // to be written before GoOnline boots the game.
        Preferences::SetText("backendAddress", "http://127.0.0.1:" + std::to_string(roles.Server().Port()));
        Preferences::SetText("backendForm", "scripts");
        Preferences::SetInt("relayServicePort", roles.RegionsPort());
        Preferences::SetInt("relayServiceSsl", 0);
    }

    // The region list outlives the fixture, so the next test must not find this one's entry.
    ~LobbyThroughServerTest() override { RelayConstants::availableRegions.clear(); }

    /// Boots, signs in, and takes the region of our relay as the one to host in, with a free relay server of it.
    void GoOnline() {
        // The relay has to be ready first, or the request for a free server below could find none.
        roles.WaitForRelay();
        Boot();
        ASSERT_TRUE(WaitForBackground(
            [] { return GameSparksManager::Instance() && GameSparksManager::Instance()->Connected(); }));
        ASSERT_TRUE(BRTOnlineConnector::Instance());
        auto region = std::make_shared<AvailableRegion>(
            AvailableRegion{.id = "local", .queryAddress = "127.0.0.1", .name = "Local", .shortName = "LO"});
        RelayConstants::availableRegions = {region};
        GameSettings& settings = GameSettings::GetInstance();
        settings.SelectedRegion = region;
        settings.UseRelay = true;
        auto server = std::make_shared<ServerConnectionData>();
        RunToEnd(BRTOnlineConnector::Service().SendGetNextAvailableServer(server));
        settings.RelayServerConnectionData = server;
    }

    static void RunToEnd(Routine routine) {
        auto failure = std::make_shared<std::string>();
        auto done = std::make_shared<bool>(false);
        BRTOnlineConnector::Instance()->StartRoutine(Capture(std::move(routine), failure, done));
        ASSERT_TRUE(WaitForBackground([&] { return *done; }));
        // Comparing with an empty text prints the routine's own error when it failed.
        ASSERT_EQ(*failure, "");
    }

    // The cast is not checked at run time; it relies on the booted game using a RelayMatchmaker.
    static RelayMatchmaker& Matchmaking() { return static_cast<RelayMatchmaker&>(Matchmaker::Instance()); }

    /// The record as another player reads it from the back end.
    nlohmann::json ReadElsewhere(const std::string& matchId) {
        // Signs in as a separate user, so the answer is what the back end stored and not what the
        // host's game still holds.
        const BackendUser reader = roles.Server().SignIn("reader", "Reader");
        return roles.Server().Ok(reader, "getLobbyData",
                                 {{"matchID", matchId}, {"useCode", 0}, {"reserveSlot", 0}})["match"];
    }

    /// A lobby that another player hosts, with its room open on our relay, as their game would leave it.
    std::string HostElsewhere(const BackendUser& host) {
        BackendProcess& backend = roles.Server();
        // The back end chooses the code; the host's room on the relay is opened under the same
        // one.
        const std::string code = backend.Ok(host, "createMatch_JS")["match"]["lobbyCode"];
        // The values let the lobby pass the join checks: this build's version, joinable, no
        // progress and one player. The region is the id that GoOnline puts into the region list.
        const nlohmann::json record = {{"version", GameSettings::GetInstance().MatchmakingNumber()},
                                       {"joinable", true},
                                       {"privacy", "PUBLIC"},
                                       {"disallowCrossplay", "0"},
                                       {"matchProgress", 0},
                                       {"numPlayers", 1},
                                       {"usingUnityRelay", true},
                                       {"unityRelayRegion", "local"},
                                       {"lobbyScore", 40}};
        // The match is addressed by its host's user id, not by the lobby code.
        backend.Ok(host, "setLobbyData", {{"matchID", host.id}, {"matchData", record}});
        // Kept in a member, as a local peer would be gone on return and the room has to last until
        // the join.
        hostPeer = std::make_unique<UdpPeer>(roles.RelayPort());
        hostPeer->Send(RelayProtocol::WithCode(RelayProtocol::Kind::Host, code));
        // ASSERT needs a function returning void, so this one checks with EXPECT.
        EXPECT_TRUE(hostPeer->ReceiveKind(static_cast<uint8_t>(RelayProtocol::Kind::Hosting)));
        return code;
    }

    RolesProcess roles;
    // Destroyed before roles, as members go in reverse order, so the peer goes first and the
    // servers after it.
    std::unique_ptr<UdpPeer> hostPeer;
};

TEST_F(LobbyThroughServerTest, AHostsLobbyIsListedFromItsRecordAndLeftClosed) {
    GoOnline();
    Matchmaker& matchmaker = Matchmaking();
    matchmaker.CreateLobby();
    ASSERT_TRUE(WaitForBackground([&] { return matchmaker.IsLobbyOwner() && matchmaker.CurrentLobby; }));
    ASSERT_TRUE(matchmaker.CurrentLobby->IsValid());
    EXPECT_EQ(matchmaker.CurrentLobby->GetLobbyCode().size(), 4u);

    // Hosting has started: once the service has told this device its address the lobby opens.
    matchmaker.OnLobbyManagerHostingStarted();
    ASSERT_TRUE(WaitForBackground([&] { return matchmaker.Joinability(); }));
    EXPECT_NE(matchmaker.MyExternalIP(), "UNASSIGNED");
    RunSeconds(6);  // the owner's changes go in one batch after 5 s

    // Without the wait above, the search could still read the record from before the lobby opened.
    const Ref<SteamLobbySearchList> list = Spawn(Browser)->Find<SteamLobbySearchList>();
    RunFrames();
    matchmaker.FindLobbies([list](const Matchmaker::LobbyListInfo& lobby) { list->AddFoundLobby(lobby); });
    ASSERT_TRUE(WaitForBackground([&] { return !list->Rows().empty(); }));
    EXPECT_EQ(list->SortedLobbiesCount(), 1);
    const Matchmaker::LobbyListInfo& listed = list->Sorted().front();
    EXPECT_EQ(listed.matchProgress, 0);
    // The record names its region by id; the pointer is set because that id is in
    // availableRegions.
    ASSERT_TRUE(listed.RelayServerRegion);
    EXPECT_EQ(listed.RelayServerRegion->id, "local");
    EXPECT_EQ(list->Rows().front()->GetObject().FindChild("Top/Region")->Find<Label>()->Text(),
              RelayConstants::availableRegions.front()->LocalizedShortName());

    // The host's last words reach the record although it is dropped at once.
    const std::string matchId = listed.sLobbyID;
    matchmaker.LeaveLobby("", UserMsgPriority::lo);
    EXPECT_EQ(matchmaker.CurrentLobby, nullptr);
    nlohmann::json record;
    // CurrentLobby is gone at once but the last write may still be under way, so the record is
    // read again until it shows -100, the mark of a lobby its host has left.
    EXPECT_TRUE(WaitForBackground([&] {
        RunFrames();
        record = ReadElsewhere(matchId);
        return record.value("matchProgress", 0) == -100;
    }));
    // The back end returns joinable as a number; a JSON false would not equal 0 here.
    EXPECT_EQ(record["joinable"], 0);
    // 0LL makes value() return 64 bits, which a clock in milliseconds needs.
    EXPECT_GT(record.value("lastHostHeartbeat", 0LL), 0);
}

TEST_F(LobbyThroughServerTest, AJoinerFindsAnotherHostsLobbyInTheListAndJoinsItThroughItsRelay) {
    const BackendUser host = roles.Server().SignIn("host", "Hen");
    HostElsewhere(host);
    GoOnline();
    RelayMatchmaker& matchmaker = Matchmaking();
    const Ref<SteamLobbySearchList> list = Spawn(Browser)->Find<SteamLobbySearchList>();
    RunFrames();
    matchmaker.FindLobbies([list](const Matchmaker::LobbyListInfo& lobby) { list->AddFoundLobby(lobby); });
    ASSERT_TRUE(WaitForBackground([&] { return !list->Rows().empty(); }));
    ASSERT_EQ(list->SortedLobbiesCount(), 1);
    const Ref<PickableNetworkButton> row = list->Rows().front();
    // The record written by HostElsewhere holds no name, so Hen comes from the host's account.
    EXPECT_EQ(row->GetObject().FindChild("Top/Host/Name")->Find<Label>()->Text(), "Hen");
    EXPECT_EQ(row->GetObject().FindChild("Top/Players")->Find<Label>()->Text(), "1/4");

    std::optional<bool> joined;
    matchmaker.JoinLobby(row->lobbyID, false, [&](bool ok) { joined = ok; });
    // The optional tells no answer yet from a refusal, so the wait ends in both cases.
    ASSERT_TRUE(WaitForBackground([&] { return joined.has_value(); }));
    EXPECT_TRUE(*joined);
    EXPECT_TRUE(matchmaker.IsInLobby());
    EXPECT_FALSE(matchmaker.IsLobbyOwner());
    EXPECT_FALSE(matchmaker.JoiningLobby());
    const GameSettings& settings = GameSettings::GetInstance();
    ASSERT_TRUE(settings.RelayServerConnectionData);
    EXPECT_EQ(settings.RelayServerConnectionData->port, roles.RelayPort()) << "the relay that holds the host's room";
    ASSERT_TRUE(settings.SelectedRegion);
    EXPECT_EQ(settings.SelectedRegion->id, "local");
    matchmaker.LeaveLobby("", UserMsgPriority::lo);
}

}  // namespace
}  // namespace brambleton
