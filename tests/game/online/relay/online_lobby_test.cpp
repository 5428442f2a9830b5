#include <fmt/format.h>
#include <fmt/ranges.h>

#include <chrono>

#include "engine/assets/localization.h"
#include "engine/input/key_code.h"
#include "engine/net/net.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/system/preferences.h"
#include "engine/system/strings.h"
#include "engine/ui/label.h"
#include "game/core/player_manager.h"
#include "game/core/rules/game_settings.h"
#include "game/menus/buttons/pickable_network_button.h"
#include "game/menus/lobby_browser/steam_lobby_search_list.h"
#include "game/net/lobby_manager.h"
#include "game/online/backend/game_sparks_manager.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/gamesparks_matchmaking_lobby.h"
#include "game/online/matchmaking/region_pinger.h"
#include "game/online/matchmaking/relay_constants.h"
#include "game/online/matchmaking/relay_matchmaker.h"
#include "game/online/matchmaking/server_connection_data.h"
#include "game/online/relay/service/brt_online_connector.h"
#include "game/online/relay/service/service.h"
#include "lobby_search_page.h"
#include "server/relay_roles.h"
#include "support/delaying_tcp_link.h"
#include "support/expected_log.h"
#include "support/session_test.h"
#include "support/shown_messages.h"

// Whole games, each a process of its own with its own identity, meet through our server as players would: one hosts
// from the title, the others find the lobby in the list or type its code, and the host's record on the back end
// decides who may come in.

namespace brambleton {
namespace {

using namespace std::chrono_literals;

/// A lobby code of four letters as a number that the games can pass round, and back.
uint64_t CodeNumber(const std::string& code) {
    uint64_t number = 0;
    for (char letter : code) number = number * 256 + static_cast<unsigned char>(letter);
    return number;
}
std::string CodeText(uint64_t number) {
    std::string code;
    for (; number > 0; number /= 256) code.insert(code.begin(), static_cast<char>(number % 256));
    return code;
}

Routine Ended(Routine routine, std::shared_ptr<std::optional<std::string>> failure) {
    try {
        co_await std::move(routine);
        *failure = "";
    } catch (const std::exception& failed) {
        *failure = failed.what();
    }
}

class OnlineGames : public SessionTest {
protected:
    explicit OnlineGames(int games) : SessionTest(games) {}
    ~OnlineGames() override { RelayConstants::availableRegions.clear(); }

    /// Runs a routine of the online services to its end: empty if it succeeded, else its failure.
    static std::string Await(Routine routine) {
        auto failure = std::make_shared<std::optional<std::string>>();
        BRTOnlineConnector::Instance()->StartRoutine(Ended(std::move(routine), failure));
        if (!WaitForBackground([&] { return failure->has_value(); }, 60)) return "never ended";
        return **failure;
    }

    /// The host starts our server and tells the others its ports. Every game boots against it, signs in, finds its
    /// regions as the tablet does before it opens the online menu, and seats the keyboard's player at the title.
    /// With `cuttableBackEnd` the host reaches the back end through a link of its own, which `CutHostsBackEnd` cuts.
    void GoOnline(bool cuttableBackEnd = false) {
        // The games take turns frame by frame on one machine, so their clock may run well behind the server's: the
        // server is not to end the lobby for heartbeats that are late only by its own clock.
        if (peers.IsHost())
            roles = std::make_unique<RolesProcess>(Store::SQLite, std::vector<std::string>{"--lobby-expiry", "600"});
        const uint64_t ports =
            peers.Share(roles ? (uint64_t(roles->Server().Port()) << 32) | (uint64_t(roles->RegionsPort()) << 16) |
                                    uint64_t(roles->RelayPort())
                              : 0)[0];
        int backendPort = static_cast<int>(ports >> 32);
        const int regionsPort = static_cast<int>((ports >> 16) & 0xffff);
        if (peers.IsHost() && cuttableBackEnd) {
            backEndLink = std::make_unique<DelayingTcpLink>("127.0.0.1", 0, backendPort, 0ms);
            backendPort = backEndLink->Port();
        }
        const std::string service = "http://127.0.0.1:" + std::to_string(regionsPort);
        Preferences::SetText("backendAddress", "http://127.0.0.1:" + std::to_string(backendPort));
        Preferences::SetText("backendForm", "scripts");
        Preferences::SetText("relayRegionFiles", service + "/region-files");
        Preferences::SetText("relayConfigFiles", service + "/config-files");
        Preferences::SetText("relayRegionsHost", service);
        Preferences::SetInt("relayServicePort", regionsPort);
        Preferences::SetInt("relayServiceSsl", 0);
        Preferences::SetText("relaySideChannelKey", TestSideChannelKey);

        Boot();
        ASSERT_TRUE(WaitForScene("MainMenu"));
        ASSERT_TRUE(peers.RunUntil(
            [] { return GameSparksManager::Instance() && GameSparksManager::Instance()->Connected(); }, 60));
        shown = Object::Create("Shown messages")->Add<ShownMessages>();
        ASSERT_EQ(Await(RelayConstants::PopulateAvailableRegions()), "");
        ASSERT_EQ(Await(RelayConstants::LoadDynamicConfigs()), "");
        ASSERT_EQ(Await(RegionPinger::PingAllRegions()), "");
        ASSERT_TRUE(GameSettings::GetInstance().SelectedRegion);
        // The title takes a player once its splashes are over.
        const auto seated = [] { return !PlayerManager::GetInstance().SeatedPlayers().empty(); };
        for (int press = 0; press < 20 && !seated(); ++press) {
            Tap(KeyCode::Space);
            RunSeconds(1);
        }
        ASSERT_TRUE(seated());
        peers.Meet();
    }

    static RelayMatchmaker& Matchmaking() { return static_cast<RelayMatchmaker&>(Matchmaker::Instance()); }

    /// As the online menu's host button does: a free relay of the chosen region, then a lobby on the back end. The
    /// matchmaker takes the seated player into the treehouse, and the lobby opens once hosting has begun there.
    void Host() {
        GameSettings& settings = GameSettings::GetInstance();
        settings.StartAsHost = true;
        settings.StartLocal = false;
        settings.UseRelay = true;
        auto relay = std::make_shared<ServerConnectionData>();
        ASSERT_EQ(Await(BRTOnlineConnector::Service().SendGetNextAvailableServer(relay)), "");
        settings.RelayServerConnectionData = relay;
        Matchmaking().CreateLobby();
        ASSERT_TRUE(WaitForBackground([] { return TreehouseReady() && Matchmaking().Joinability(); }, 90));
        // Until the opened record has reached the back end.
        ASSERT_TRUE(WaitForBackground([] {
            const auto* record = dynamic_cast<const GamesparksMatchmakingLobby*>(Matchmaker::CurrentMatchmakingLobby());
            return record && !record->DataChangedSinceLastSync() && !record->SettingData();
        }));
    }

    /// As the online menu's joins do; true once this game is in the host's treehouse.
    [[nodiscard]] bool Join(const std::string& lobby, bool byCode) {
        GameSettings& settings = GameSettings::GetInstance();
        settings.StartAsHost = false;
        settings.StartLocal = false;
        auto heard = std::make_shared<std::optional<bool>>();
        Matchmaking().JoinLobby(lobby, byCode, [heard](bool joined) { *heard = joined; });
        if (!WaitForBackground([&] { return heard->has_value(); }, 60) || !**heard) return false;
        return WaitForBackground([] { return TreehouseReady() && Net::IsConnected(); }, 90);
    }

    /// The code that the host shows its friends, passed to every game.
    std::string ShareCode() {
        const MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby();
        return CodeText(peers.Share(peers.IsHost() && lobby ? CodeNumber(lobby->GetLobbyCode()) : 0)[0]);
    }

    /// Until the host's session holds so many players; every game waits with it.
    void AwaitPlayers(size_t count) {
        if (peers.IsHost()) {
            EXPECT_TRUE(WaitForBackground(
                [&] { return LobbyManager::instance() && Session().GetLobbyPlayers().size() == count; }, 90));
        }
        peers.Meet();
    }

    static bool IsBackAtMainMenu() {
        return Scene::Name() == "MainMenu" && !LobbyManager::instance() && !Net::IsRunning();
    }

    /// The host's machine loses its way to the back end: what it has open is closed, and nothing new gets through.
    void CutHostsBackEnd() { backEndLink.reset(); }

    std::unique_ptr<RolesProcess> roles;
    std::unique_ptr<DelayingTcpLink> backEndLink;
    Ref<ShownMessages> shown;
};

/// A full lobby and one game more.
class FiveGames : public OnlineGames {
protected:
    FiveGames() : OnlineGames(5) {}
};

TEST_F(FiveGames, ThreeFindTheHostsLobbyByItsCodeTheListAndTheCodeInLowerCaseAndTheFifthIsToldItIsFull) {
    GoOnline();
    if (HasFatalFailure()) return;
    if (peers.IsHost()) Host();
    const std::string code = ShareCode();
    ASSERT_EQ(code.size(), 4u);

    // B's search lists the one lobby, with its host alone in it, and joins by the code as shown.
    if (peers.Index() == 1) {
        const Ref<SteamLobbySearchList> list = Spawn(LobbySearchPage)->Find<SteamLobbySearchList>();
        RunFrames();
        Matchmaking().FindLobbies([list](const Matchmaker::LobbyListInfo& lobby) { list->AddFoundLobby(lobby); });
        ASSERT_TRUE(WaitForBackground([&] { return !Matchmaking().Searching() && !list->Rows().empty(); }));
        EXPECT_EQ(list->SortedLobbiesCount(), 1);
        ASSERT_EQ(list->Rows().size(), 1u);
        EXPECT_EQ(list->Rows().front()->GetObject().FindChild("Top/Players")->Find<Label>()->Text(), "1/4");
        EXPECT_EQ(list->GetObject().FindChild("Found")->Find<Label>()->Text(),
                  "(" + Localization::Translate("Network/Public games found") + " 1)");
        list->GetObject().Destroy();
        EXPECT_TRUE(Join(code, true));
    }
    AwaitPlayers(2);

    // C picks the lobby's row in the list, which joins by the lobby's id.
    if (peers.Index() == 2) {
        const Ref<SteamLobbySearchList> list = Spawn(LobbySearchPage)->Find<SteamLobbySearchList>();
        RunFrames();
        Matchmaking().FindLobbies([list](const Matchmaker::LobbyListInfo& lobby) { list->AddFoundLobby(lobby); });
        ASSERT_TRUE(WaitForBackground([&] { return !Matchmaking().Searching() && !list->Rows().empty(); }));
        ASSERT_EQ(list->Rows().size(), 1u);
        const std::string lobbyID = list->Rows().front()->lobbyID;
        list->GetObject().Destroy();
        EXPECT_TRUE(Join(lobbyID, false));
    }
    AwaitPlayers(3);

    // D types the code as it heard it, in lower case.
    if (peers.Index() == 3) {
        EXPECT_TRUE(Join(ToLower(code), true));
    }
    AwaitPlayers(4);

    // E finds no room left, and says so over its title.
    if (peers.Index() == 4) {
        ExpectedLog problem("[Net] Problem joining the lobby", ExpectedLog::Need::Maybe);
        ExpectedLog full("Session is already full", ExpectedLog::Need::Maybe);
        EXPECT_FALSE(Join(code, true));
        EXPECT_TRUE(shown->Has(Localization::Translate("Network/matchfull"))) << fmt::format("{}", shown->texts);
        EXPECT_EQ(Scene::Name(), "MainMenu");
        EXPECT_FALSE(Matchmaking().JoiningLobby());
        RunSeconds(1);
        Screenshot("online_lobby_fifth_is_refused");
    }
    peers.Meet();
    if (peers.IsHost()) {
        EXPECT_EQ(Net::Connections().size(), 4u);
    }
    peers.Meet();
}

/// A full lobby.
class FourGames : public OnlineGames {
protected:
    FourGames() : OnlineGames(4) {}
};

TEST_F(FourGames, AHostThatLosesTheBackEndGivesUpAfterItsThirdFailedHeartbeatAndItsGuestsSeeWhy) {
    GoOnline(true);
    if (HasFatalFailure()) return;
    if (peers.IsHost()) Host();
    const std::string code = ShareCode();
    for (int guest = 1; guest < 4; ++guest) {
        if (peers.Index() == guest) {
            EXPECT_TRUE(Join(code, true));
        }
        AwaitPlayers(guest + 1);
    }
    peers.Meet();

    // The relay still carries the match: only the host's heartbeats fail, one every ten seconds.
    if (peers.IsHost()) {
        ExpectedLog failed("Failed to set lobby heartbeat 3 times in a row");
        ExpectedLog beats("Problem setting lobby heartbeat");
        ExpectedLog sendFailed("Problem sending lobby data update to backend", ExpectedLog::Need::Maybe);
        ExpectedLog sendAgain("Trying again next time lobby data is sent", ExpectedLog::Need::Maybe);
        const double cutAt = Time::ExactNow();
        CutHostsBackEnd();
        EXPECT_TRUE(WaitUntil(IsBackAtMainMenu, 60));
        const double gaveUpAfter = Time::ExactNow() - cutAt;
        EXPECT_GT(gaveUpAfter, 20);
        EXPECT_LT(gaveUpAfter, 35);
        EXPECT_TRUE(shown->Has(Localization::Translate("Network/XB1/LostConnection")))
            << fmt::format("{}", shown->texts);
        EXPECT_EQ(beats.Count(), 3);
    } else {
        ExpectedLog hostGone("AbortGameInProgress called with reason", ExpectedLog::Need::Maybe);
        EXPECT_TRUE(WaitUntil(IsBackAtMainMenu, 90));
        const std::vector<std::string> reasons = {Localization::Translate("Network/Disconnected"),
                                                  Localization::Translate("Network/Host ended game")};
        EXPECT_TRUE(std::ranges::any_of(reasons, [&](const std::string& reason) { return shown->Has(reason); }))
            << fmt::format("{}", shown->texts);
        RunSeconds(1);
        if (peers.Index() == 1) Screenshot("online_lobby_guest_after_host_lost_back_end");
    }
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
