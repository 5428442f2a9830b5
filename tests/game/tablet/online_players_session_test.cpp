// The online players screen in the treehouse, between two processes: who is listed and how, muting, the host's kick
// and a player who leaves while a kick prompt is open.

#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/net/players/network_player_tracker.h"
#include "game/tablet/players/tablet_online_player.h"
#include "game/tablet/players/tablet_online_players_screen.h"
#include "game/tablet/widgets/tablet_simple_scroll.h"
#include "game/tablet/widgets/tablet_text_label.h"
#include "online_players_fixture.h"

namespace brambleton {
namespace {

class TreehousePlayersTest : public OnlinePlayersTest {
protected:
    TreehousePlayersTest() : OnlinePlayersTest(2) {}
};

TEST_F(TreehousePlayersTest, RowsGroupTheMachinesThatTheRelayNamesAndOnlyTheHostKicksThereAtOnce) {
    GoThroughARelay();
    EnterInTurn();
    // Each machine brings a second player, the client first, so that network order and machine order differ.
    for (int peer : {1, 0}) {
        if (peers.Index() == peer) JoinWithPad(Animals::NONE);
        peers.Meet();
    }
    ASSERT_TRUE(WaitUntil([] { return Session().PlayerTracker->NumPlayers() == 4; }));
    ASSERT_TRUE(WaitUntil([] { return ShownRows().size() == 4 && !Row(3).waitingForLocalNumber; }, 20));
    RunSeconds(1);

    const bool host = peers.IsHost();
    EXPECT_NE(Session().GetLobbyPlayer(1)->playerNodeID, Session().GetLobbyPlayer(2)->playerNodeID);
    EXPECT_EQ(ShownRows(), (std::vector<int>{1, 4, 2, 3})) << "a machine's players stand together, first one first";
    for (int number : {1, 2, 3, 4}) {
        SCOPED_TRACE("player " + std::to_string(number));
        const LobbyPlayer& player = *Session().GetLobbyPlayer(number);
        const bool hostMachine = number == 1 || number == 4;
        const bool local = hostMachine == host;
        EXPECT_EQ(TextOf(RowPart(number, "Main/Who/Name/Text")), player.playerName);
        EXPECT_EQ(RowPart(number, "Main/Who/Name/Text").Find<Label>()->color, player.PlayerColor);
        EXPECT_EQ(RowPart(number, "Main/Who/Spacer").IsActiveSelf(), number >= 3);
        EXPECT_EQ(RowPart(number, "Main/Host").IsActiveSelf(), hostMachine);
        EXPECT_EQ(Usable(RowPart(number, "Main/Mute")), !local);
        EXPECT_EQ(Usable(RowPart(number, "Main/Report")), !local);
        // Only the host kicks in the treehouse, and only a machine's first player: never its own.
        EXPECT_EQ(RowPart(number, "Main/Kick").IsActive(), host && number <= 2);
        EXPECT_EQ(Usable(RowPart(number, "Main/Kick")), host && number == 2);
        EXPECT_EQ(TextOf(RowPart(number, "Main/Kick/Label")), "Kick");
        EXPECT_FALSE(RowPart(number, "Main/Votes").IsActiveSelf());
    }
    // Each machine's reports of its connection reach every row of its players.
    EXPECT_TRUE(WaitUntil([] { return Row(3).connectionQualityBars->Quality == ConnectionQuality::GREAT; }));
    if (host) Screenshot("tablet_online_players");
    peers.Meet();

    // Muting is this machine's own business.
    if (host) {
        Click(RowPart(2, "Main/Mute"));
        EXPECT_TRUE(Session().GetLobbyPlayer(2)->Muted);
        EXPECT_EQ(TextOf(RowPart(2, "Main/Mute/Label")), "Unmute");
        // A fresh row, as the next scene's screen has, set up for the muted player offers to unmute.
        RowPart(2, "Main/Mute/Label").Find<TabletTextLabel>()->SetTerm("Network/Mute");
        Row(2).Initialize(*Session().GetLobbyPlayer(2));
        RunSeconds(0.5);
        EXPECT_EQ(TextOf(RowPart(2, "Main/Mute/Label")), "Unmute");
    }
    peers.Meet();
    RunSeconds(0.5);
    EXPECT_EQ(Session().GetLobbyPlayer(2)->Muted, host);
    if (host) {
        Click(RowPart(2, "Main/Mute"));
        EXPECT_FALSE(Session().GetLobbyPlayer(2)->Muted);
        EXPECT_EQ(TextOf(RowPart(2, "Main/Mute/Label")), "Mute");
    }
    peers.Meet();

    // The host sends the client's machine home at once, both of its players.
    if (host) {
        Click(RowPart(2, "Main/Kick"));
        ASSERT_TRUE(OnPage("Kick"));
        EXPECT_EQ(TextOf(PlayersPart("Pages/Kick/Question")),
                  "Send " + Session().GetLobbyPlayer(2)->playerName + " home?");
        EXPECT_EQ(TextOf(PlayersPart("Pages/Kick/Buttons/Yes/Label")), "Kick");
        Screenshot("tablet_online_players_kick_prompt");
        Click(PlayersPart("Pages/Kick/Buttons/Yes"));
        EXPECT_TRUE(OnPage("Main"));
        EXPECT_FALSE(PlayersScreen().KickedLobbyPlayer());
        EXPECT_TRUE(WaitUntil([] { return ShownRows() == std::vector<int>{1, 4}; }, 30));
    } else {
        EXPECT_TRUE(WaitUntil([] { return !LobbyManager::instance(); }, 30)) << "the kicked machine stays";
    }
    peers.Meet();
}

TEST_F(TreehousePlayersTest, APlayerWhoLeavesTakesTheKickPromptAboutThemAlong) {
    EnterInTurn();
    ASSERT_TRUE(WaitUntil([] { return ShownRows().size() == 2; }));
    RunSeconds(1);
    if (peers.IsHost()) {
        // The back action closes a form before it leaves the screen.
        Click(RowPart(2, "Main/Report"));
        ASSERT_TRUE(OnPage("Report"));
        EXPECT_TRUE(PlayersScreen().ReportBeingFilled());
        EXPECT_TRUE(PlayersScreen().OnPressBack(&OwnCursor()));
        RunSeconds(0.6);
        EXPECT_TRUE(OnPage("Main"));
        EXPECT_FALSE(PlayersScreen().ReportBeingFilled());
        EXPECT_FALSE(PlayersScreen().OnPressBack(&OwnCursor()));

        Click(RowPart(2, "Main/Kick"));
        ASSERT_TRUE(OnPage("Kick"));
    }
    peers.Meet();
    if (!peers.IsHost()) return Session().Disconnect();
    EXPECT_TRUE(WaitUntil([] { return ShownRows() == std::vector<int>{1}; }, 30));
    RunSeconds(0.6);
    EXPECT_TRUE(OnPage("Main"));
    EXPECT_FALSE(PlayersScreen().KickedLobbyPlayer());
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
