#include <fmt/format.h>
#include <fmt/ranges.h>

#include <set>

#include "engine/assets/localization.h"
#include "engine/net/net.h"
#include "engine/scene/frame/time.h"
#include "engine/scene/scene.h"
#include "engine/system/text/strings.h"
#include "engine/ui/label.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/buttons/pickable_network_button.h"
#include "game/menus/lobby_browser/steam_lobby_search_list.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/online/matchmaking/gamesparks_matchmaking_lobby.h"
#include "game/online/matchmaking/relay_matchmaker.h"
#include "online_menu_games.h"
#include "server/relay_roles.h"
#include "support/expected_log.h"
#include "support/shown_messages.h"

// A whole lobby met through our server from the online menus of games on one machine: one hosts, the others find it
// in the list or type its code, and the host's record on the back end decides who may come in and how long it lives.

namespace brambleton {
namespace {

/// The games take turns frame by frame on one machine, so their clock may fall well behind the server's: the server
/// is not to end the lobby for heartbeats that are late only by its own clock.
const std::vector<std::string> PatientServer = {"--lobby-expiry", "600"};

class OnlineLobby : public OnlineMenuGames {
protected:
    explicit OnlineLobby(int games) : OnlineMenuGames(games) {}

    /// The host presses the menu's host button and shows its friends the code once its lobby is open on the back end.
    std::string HostAndShareCode() {
        std::string code;
        if (peers.IsHost()) {
            Press("Main/Host");
            EXPECT_TRUE(WaitForBackground([] { return InTreehouse() && Matchmaking().Joinability(); }, 90));
            EXPECT_TRUE(WaitForBackground(RecordSent));
            if (const MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby()) code = lobby->GetLobbyCode();
        }
        return UnpackedCode(peers.Share(PackedCode(code))[0]);
    }

    /// The game opens the list of lobbies and waits for its search to end.
    Ref<SteamLobbySearchList> Search() {
        Press("Main/Find");
        const Ref<SteamLobbySearchList> list = On("Find").Find<SteamLobbySearchList>();
        EXPECT_TRUE(WaitForBackground([&] { return !Matchmaking().Searching() && !list->Rows().empty(); }, 30));
        RunSeconds(1);
        return list;
    }

    /// Types the code and presses the join button; true once the game is in the host's treehouse.
    [[nodiscard]] bool JoinByCode(const std::string& typed) {
        TypeCode(typed);
        Press("Main/JoinCode");
        return WaitForBackground(InTreehouse, 90) && WaitForBackground(Net::IsConnected, 30);
    }

    /// Until the host's session holds so many players and its record says so on the back end; every game waits.
    void AwaitPlayers(size_t count) {
        if (peers.IsHost()) {
            EXPECT_TRUE(WaitForBackground(
                [&] {
                    return LobbyManager::instance() && LobbyManager::instance()->GetLobbyPlayers().size() == count &&
                           RecordSent();
                },
                90));
        }
        peers.Meet();
    }

    /// The host's lobby record holds no change that the back end has not yet heard.
    static bool RecordSent() {
        const auto* record = dynamic_cast<const GamesparksMatchmakingLobby*>(Matchmaker::CurrentMatchmakingLobby());
        return record && !record->DataChangedSinceLastSync() && !record->SettingData();
    }

    static bool IsBackAtMainMenu() {
        return Scene::Name() == "MainMenu" && !LobbyManager::instance() && !Net::IsRunning();
    }
};

class FiveGames : public OnlineLobby {
protected:
    FiveGames() : OnlineLobby(5) {}
};

TEST_F(FiveGames, ThreeJoinByTheCodeTheListAndTheCodeInSmallLettersAndTheFifthIsToldTheGameIsFull) {
    StartServer(PatientServer);
    OpenOnlineMenu();
    if (HasFatalFailure()) return;
    const std::string code = HostAndShareCode();
    ASSERT_EQ(code.size(), 4u);

    // B's list shows the one game with its host alone in it, and B joins by the code as it was shown.
    if (peers.Index() == 1) {
        const Ref<SteamLobbySearchList> list = Search();
        EXPECT_EQ(list->SortedLobbiesCount(), 1);
        ASSERT_EQ(list->Rows().size(), 1u);
        EXPECT_EQ(list->Rows().front()->GetObject().FindChild("Top/Players")->Find<Label>()->Text(), "1/4");
        Press("Back");
        RunSeconds(1);
        EXPECT_TRUE(JoinByCode(code));
    }
    AwaitPlayers(2);

    // C picks the game's row in the list.
    if (peers.Index() == 2) {
        const Ref<SteamLobbySearchList> list = Search();
        ASSERT_EQ(list->Rows().size(), 1u);
        EXPECT_EQ(list->Rows().front()->GetObject().FindChild("Top/Players")->Find<Label>()->Text(), "2/4");
        ClickAt(list->Rows().front()->GetObject());
        EXPECT_TRUE(WaitForBackground(InTreehouse, 90) && WaitForBackground(Net::IsConnected, 30));
    }
    AwaitPlayers(3);

    // D types the code as it heard it, in small letters.
    if (peers.Index() == 3) {
        EXPECT_TRUE(JoinByCode(ToLower(code)));
    }
    AwaitPlayers(4);

    // E finds no room left, and the menu says so.
    if (peers.Index() == 4) {
        ExpectedLog problem("[Net] Problem joining the lobby", ExpectedLog::Need::Maybe);
        ExpectedLog full("Session is already full", ExpectedLog::Need::Maybe);
        TypeCode(code);
        Press("Main/JoinCode");
        const std::string refused = Localization::Translate("Network/matchfull");
        EXPECT_TRUE(WaitForBackground([&] { return messages->Has(refused); }, 30))
            << fmt::format("{}", messages->texts);
        EXPECT_TRUE(WaitForBackground([] { return !Matchmaking().JoiningLobby(); }));
        RunSeconds(1);
        EXPECT_EQ(Scene::Name(), "MainMenu");
        Screenshot("online_lobby_fifth_is_refused");
    }
    peers.Meet();
    if (peers.IsHost()) {
        EXPECT_EQ(Net::Connections().size(), 4u);
        // The relay has named each machine, and every machine's player says which it sits on.
        std::set<uint16_t> machines;
        for (const LobbyPlayer* player : LobbyManager::instance()->GetLobbyPlayers()) {
            machines.insert(player->playerNodeID);
        }
        EXPECT_EQ(machines.size(), 4u);
    }
    peers.Meet();
}

class FourGames : public OnlineLobby {
protected:
    FourGames() : OnlineLobby(4) {}
};

TEST_F(FourGames, AHostThatLosesTheBackEndGivesUpAfterItsThirdFailedHeartbeatAndItsGuestsSeeWhy) {
    StartServer(PatientServer, true);
    OpenOnlineMenu();
    if (HasFatalFailure()) return;
    const std::string code = HostAndShareCode();
    ASSERT_EQ(code.size(), 4u);
    for (int guest = 1; guest < 4; ++guest) {
        if (peers.Index() == guest) {
            EXPECT_TRUE(JoinByCode(code));
        }
        AwaitPlayers(guest + 1);
    }

    // The relay still carries the session: only the host's writes to its record fail, a heartbeat every 10 s.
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
        EXPECT_EQ(beats.Count(), 3);
        EXPECT_TRUE(messages->Has(Localization::Translate("Network/XB1/LostConnection")))
            << fmt::format("{}", messages->texts);
    } else {
        ExpectedLog hostGone("AbortGameInProgress called with reason", ExpectedLog::Need::Maybe);
        EXPECT_TRUE(WaitUntil(IsBackAtMainMenu, 90));
        const std::vector<std::string> reasons = {Localization::Translate("Network/Disconnected"),
                                                  Localization::Translate("Network/Host ended game")};
        EXPECT_TRUE(std::ranges::any_of(reasons, [&](const std::string& reason) { return messages->Has(reason); }))
            << fmt::format("{}", messages->texts);
        RunSeconds(1);
        if (peers.Index() == 1) Screenshot("online_lobby_guest_after_host_lost_back_end");
    }
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
