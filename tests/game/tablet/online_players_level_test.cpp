// Inside a level nobody kicks alone: each machine votes through the online players screen, the host counts the votes
// for everyone, and a vote can be taken back. With only two machines the host's kick is such a vote, and enough.

#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/tablet/players/tablet_online_player.h"
#include "game/tablet/players/tablet_online_players_screen.h"
#include "game/tablet/tablet.h"
#include "online_players_fixture.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

class LevelPlayersTest : public MatchTest {
protected:
    // Three machines with one player each: peer indices 0, 1 and 2 play numbers 1, 2 and 3.
    LevelPlayersTest() : MatchTest(3) {}

    /// Player 2's machine, the one in the middle, votes against player 3 or takes its vote back.
    void VoteAgainstThree(const std::string& question, const std::string& confirm) {
        // Every machine calls this, but only index 1 acts. The others return at once and go on to
        // wait for the count.
        if (peers.Index() != 1) return;
        ClickOnTablet(RowPart(3, "Main/Kick"));
        RunSeconds(0.6);
        ASSERT_TRUE(OnPage("Kick"));
        // Voting and taking back use the same button and the same page, so the wording is what
        // tells which of the two is about to happen.
        EXPECT_EQ(TextOf(PlayersPart("Pages/Kick/Question")), question);
        EXPECT_EQ(TextOf(PlayersPart("Pages/Kick/Buttons/Yes/Label")), confirm);
        ClickOnTablet(PlayersPart("Pages/Kick/Buttons/Yes"));
        RunSeconds(0.6);
        EXPECT_TRUE(OnPage("Main"));
    }
};

TEST_F(LevelPlayersTest, EachMachineVotesToKickAndMayTakeTheVoteBack) {
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    // Each holds the book up at the tablet, as the pause menu does.
    InventoryBook& book = *Match().InventoryBook();
    book.Show(false);
    book.GotoPage(PageTypes::TabletInterface, false, false);
    RunSeconds(2);
    book.TabletPage->Find<Tablet>()->GotoScreen(&PlayersScreen());
    // A row can be listed while it still waits for its local number, so the last row must be ready
    // too.
    ASSERT_TRUE(WaitUntil([] { return ShownRows() == std::vector<int>{1, 2, 3} && !Row(3).waitingForLocalNumber; }));
    RunSeconds(1);

    const int own = peers.Index() + 1;
    for (int number : {1, 2, 3}) {
        SCOPED_TRACE("player " + std::to_string(number));
        EXPECT_TRUE(RowPart(number, "Main/Kick").IsActive()) << "every machine takes part";
        // The button shows on every row but is disabled on some: player 2's machine can use only
        // row 3, while the host can use rows 2 and 3.
        EXPECT_EQ(Usable(RowPart(number, "Main/Kick")), number != own && number != 1) << "never itself, nor the host";
        EXPECT_EQ(TextOf(RowPart(number, "Main/Kick/Label")), "Vote out");
    }
    // No vote is cast until every machine has checked the rows in their untouched state.
    peers.Meet();

    const std::string name = Session().GetLobbyPlayer(3)->playerName;
    VoteAgainstThree("Vote to send " + name + " home?", "Vote out");
    if (peers.Index() == 1) {
        EXPECT_TRUE(Session().GetLobbyPlayer(3)->VotedToKick);
        EXPECT_EQ(TextOf(RowPart(3, "Main/Kick/Label")), "Take back");
    }
    // One of the two votes needed; everyone sees the count.
    EXPECT_TRUE(WaitUntil([] { return RowPart(3, "Main/Votes").IsActiveSelf(); }, 20));
    EXPECT_EQ(TextOf(RowPart(3, "Main/Votes")), "(1/2)");
    EXPECT_FALSE(RowPart(2, "Main/Votes").IsActiveSelf());
    if (peers.Index() == 1) Screenshot("tablet_online_players_vote");
    // Holds back the second vote step until all have seen (1/2); otherwise a slow machine could
    // find the count already gone.
    peers.Meet();

    VoteAgainstThree("Take back your vote against " + name + "?", "Take back");
    if (peers.Index() == 1) {
        EXPECT_FALSE(Session().GetLobbyPlayer(3)->VotedToKick);
        EXPECT_EQ(TextOf(RowPart(3, "Main/Kick/Label")), "Vote out");
    }
    EXPECT_TRUE(WaitUntil([] { return !RowPart(3, "Main/Votes").IsActiveSelf(); }, 20)) << "no votes, no count";
    // Player 3 is still listed, as one vote of two was not enough and has been withdrawn.
    EXPECT_EQ(ShownRows(), (std::vector<int>{1, 2, 3}));
    peers.Meet();
}

class TwoInALevelTest : public MatchTest {
protected:
    TwoInALevelTest() : MatchTest(2) {}
};

TEST_F(TwoInALevelTest, TheHostsKickIsAVoteThatIsEnoughWithTwoMachines) {
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    Match().InventoryBook()->TabletPage->Find<Tablet>()->GotoScreen(&PlayersScreen());
    ASSERT_TRUE(WaitUntil([] { return ShownRows() == std::vector<int>{1, 2} && !Row(2).waitingForLocalNumber; }));
    RunSeconds(1);
    // Unlike with three machines, the client's button is hidden here and not merely disabled.
    EXPECT_EQ(RowPart(2, "Main/Kick").IsActive(), peers.IsHost()) << "a client does not kick where only two play";
    if (peers.IsHost()) {
        EXPECT_EQ(TextOf(RowPart(2, "Main/Kick/Label")), "Kick");
        ClickOnTablet(RowPart(2, "Main/Kick"));
        RunSeconds(0.6);
        // The button reads "Kick", yet the page asks for a vote, because inside a level the host's
        // kick goes through the same count.
        EXPECT_EQ(TextOf(PlayersPart("Pages/Kick/Question")),
                  "Vote to send " + Session().GetLobbyPlayer(2)->playerName + " home?");
        ClickOnTablet(PlayersPart("Pages/Kick/Buttons/Yes"));
        EXPECT_TRUE(WaitUntil([] { return ShownRows() == std::vector<int>{1}; }, 30)) << "one vote of one needed";
    } else {
        // The kicked client sees its removal as the end of its own session: its lobby manager goes
        // away.
        EXPECT_TRUE(WaitUntil([] { return !LobbyManager::instance(); }, 30)) << "the client stays";
    }
    // The peers meet outside the game's session, so the kicked client still arrives here.
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
