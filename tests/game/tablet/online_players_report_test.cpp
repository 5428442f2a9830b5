// A player reports another from the online players screen, to our real back end, which the host runs: once while
// the server is down, which must fail and leave the player reportable, and once more, while the reported player
// leaves with the form still open.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/system/files/preferences.h"
#include "engine/ui/text_field.h"
#include "game/core/util/data_model.h"
#include "game/hud/chat_display.h"
#include "game/levelshare/reports/user_reports.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/tablet/overlays/tablet_modal_overlay.h"
#include "game/tablet/players/tablet_online_players_screen.h"
#include "game/tablet/tablet.h"
#include "online_players_fixture.h"
#include "server/backend_process.h"
#include "support/expected_log.h"
#include "support/shown_messages.h"

namespace brambleton {
namespace {

const std::string Failed = "The report could not be sent.";
const std::string Sent = "Thank you: the report is sent.";

bool SignedIn() {
    return GameSparksManager::Instance() && GameSparksManager::Instance()->Connected();
}

class PlayerReportTest : public OnlinePlayersTest {
protected:
    PlayerReportTest() : OnlinePlayersTest(2) {}

    /// Each game boots and signs in to the host's back end as a user of its own, before the session opens.
    void SignInEverywhere() {
        peers.PaceToTheWallClock();
        if (peers.IsHost()) backend = std::make_unique<BackendProcess>(Store::SQLite);
        const uint64_t port = peers.Share(backend ? static_cast<uint64_t>(backend->Port()) : 0)[0];
        Preferences::SetText("backendAddress", "http://127.0.0.1:" + std::to_string(port));
        Preferences::SetText("backendForm", "scripts");
        Boot();
        ASSERT_TRUE(peers.RunUntil([] { return SignedIn() && Scene::Name() == "MainMenu"; }, 30));
    }

    void ChooseReason(int reason) {
        PlayersScreen().OpenModalOverlay(TabletRule::PlayerReportReason);
        RunSeconds(0.5);
        TheTablet().modalOverlay->OnSelectChoice(reason);
        RunSeconds(0.5);
    }

    /// Opens the form on player 2 and fills it in.
    void FillInAReport() {
        Click(RowPart(2, "Main/Report"));
        ASSERT_TRUE(OnPage("Report"));
        EXPECT_EQ(TextOf(PlayersPart("Pages/Report/Who/Name")), Session().GetLobbyPlayer(2)->playerName);
        EXPECT_EQ(TextOf(PlayersPart("Pages/Report/Reason/Value")), "Rude messages");
        // The reason line opens the rule dialog on the form's own reason, so that even the first one takes.
        ChooseReason(3);
        EXPECT_EQ(TextOf(PlayersPart("Pages/Report/Reason/Value")), "Cheating");
        PlayersScreen().OpenModalOverlay(TabletRule::PlayerReportReason);
        RunSeconds(0.5);
        EXPECT_EQ(TheTablet().modalOverlay->Model()->GetInt("ReportReason", -1), 3);
        ScreenshotAtBothSizes("report_reason_dialog");
        TheTablet().modalOverlay->OnCancel();
        RunSeconds(0.5);
        ChooseReason(0);
        EXPECT_EQ(TextOf(PlayersPart("Pages/Report/Reason/Value")), "Rude messages");
        ChooseReason(3);
        PlayersPart("Pages/Report/Comments").Find<TextField>()->SetText("Pushed me into the saws, every round");
    }

    std::unique_ptr<BackendProcess> backend;
};

TEST_F(PlayerReportTest, AReportReachesTheServerAndOneThatFailsMayBeSentAgain) {
    SignInEverywhere();
    const Ref<ShownMessages> shown = Object::Create("Shown messages")->Add<ShownMessages>();
    EnterInTurn();
    ASSERT_TRUE(WaitUntil(
        [] {
            const std::vector<Ref<LobbyPlayer>> players = Session().GetLobbyPlayers();
            return players.size() == 2 && !players[0]->GSID.empty() && !players[1]->GSID.empty();
        },
        30));
    RunSeconds(1);
    const std::string reporter = Session().GetLobbyPlayer(1)->GSID;
    const std::string reported = Session().GetLobbyPlayer(2)->GSID;
    EXPECT_NE(reporter, reported);

    if (peers.IsHost()) {
        ChatDisplay::chatLog = {"9:14:02 PM <Player> hello\n", "9:14:09 PM <Player> watch this\n"};
        backend->Stop();
        FillInAReport();
        const ExpectedLog refused("SendScriptRequest Failed", ExpectedLog::Need::Maybe);
        ClickOnTablet(PlayersPart("Pages/Report/Buttons/Send"));
        EXPECT_TRUE(OnPage("Main")) << "the form closes at once";
        EXPECT_FALSE(Usable(RowPart(2, "Main/Report"))) << "while the report is on its way";
        EXPECT_TRUE(WaitUntil([&] { return shown->Has(Failed); }, 30));
        EXPECT_FALSE(shown->Has(Sent));
        RunFrames(2);
        EXPECT_TRUE(Usable(RowPart(2, "Main/Report"))) << "a report that failed may be sent again";
        EXPECT_FALSE(UserReports::PlayerReportedThisSession(*Session().GetLobbyPlayer(2)));

        backend->Start();
        GameSparksManager::Instance()->ConnectNow();
        ASSERT_TRUE(WaitUntil(SignedIn, 30));
        FillInAReport();
        // The form keeps the log as it was when the report was begun.
        ChatDisplay::chatLog.push_back("9:15:30 PM <Player> said later\n");
        RunSeconds(2.5);
        Screenshot("tablet_online_players_report");
    }
    peers.Meet();
    if (!peers.IsHost()) return Session().Disconnect();

    // The reported player is gone; the form is still there, and still sends.
    ASSERT_TRUE(WaitUntil([] { return ShownRows() == std::vector<int>{1}; }, 30));
    EXPECT_TRUE(OnPage("Report"));
    EXPECT_EQ(PlayersScreen().ReportBeingFilled()->reportedGSID, reported);
    Click(PlayersPart("Pages/Report/Buttons/Send"));
    EXPECT_TRUE(WaitUntil([&] { return shown->Has(Sent); }, 30));

    BackendUser moderator = backend->SignIn("moderator of the test");
    moderator = backend->MakeModerator(moderator, "moderator of the test");
    const nlohmann::json list = backend->Ok(moderator, "adminGetUserReports",
                                            {{"startIndex", 0},
                                             {"resultsPerPage", 20},
                                             {"listingType", "latestReports"},
                                             {"hideAcknowledged", 0},
                                             {"playerID", "NULL"}});
    ASSERT_EQ(list["returnedEntries"].size(), 1u) << list.dump();
    const nlohmann::json& entry = list["returnedEntries"][0];
    EXPECT_EQ(entry["reporterID"], reporter);
    EXPECT_EQ(entry["reportedID"], reported);
    EXPECT_EQ(entry["reportReason"], 3);
    const nlohmann::json details =
        backend->Ok(moderator, "adminGetUserReportDetails", {{"recordID", entry["recordID"]}});
    EXPECT_EQ(details["foundRecord"]["reportComments"], "Pushed me into the saws, every round");
    EXPECT_EQ(details["foundRecord"]["reportChatLog"], "9:14:02 PM <Player> hello\n9:14:09 PM <Player> watch this\n");
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
