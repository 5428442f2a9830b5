/*
 * Matches played by several processes check what the book's page of online players and the
 * connection warning show. One player opens the book and works the page with a cursor, while the
 * others watch the vote arrive on their own copy. Then one process drops out, and those left check
 * that the list closes up. The meeting points have to be passed by all processes still in the
 * match.
 */
#include "engine/ui/label.h"
#include "game/cursors/pick_cursor.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/buttons/pickable_online_setting_button.h"
#include "game/menus/online_players/connection_displays.h"
#include "game/menus/online_players/online_player_ui.h"
#include "game/menus/online_players/online_player_ui_system.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

class OnlinePlayersPageTest : public MatchTest {
protected:
    OnlinePlayersPageTest() : MatchTest(3) {}

    // The book is fetched from the match at every call and no reference is kept, so the helpers
    // below it can be static and used in captureless lambdas.
    static InventoryBook& Book() { return *Match().InventoryBook(); }
    static Object& Page() { return Book().FindInChildren<OnlinePlayerUISystem>()->GetObject(); }
    static Object& At(const std::string& path) { return *Page().FindChild("Sheet/" + path); }
    static std::string TextAt(const std::string& path) { return At(path).FindInChildren<Label>()->Text(); }

    // Works with player 1's cursor only, so the book has to be open for that player. The first
    // pause lets the cursor settle on the target before the press, the second lets the press take
    // effect.
    void Click(const std::string& path) {
        MoveCursorTo(1, *Book().GetCursor(1), At(path).Position2D());
        RunSeconds(0.2);
        Press(1, AcceptButton);
        RunSeconds(0.2);
    }
};

TEST_F(OnlinePlayersPageTest, MutesVotesAndClosesTheGapOfALeaver) {
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    RunSeconds(2);

    if (PlaysHere(1)) {
        if (!Book().GetCursor(1)->Enabled()) Press(1, BookButton);
        RunSeconds(0.5);
        // The page's number is asked for and not fixed, so the test holds if pages are added to
        // the book.
        const int page = Page().Find<InventoryPage>()->PageNumber();
        Book().GotoPage(page, false, false);
        EXPECT_TRUE(WaitUntil([&] { return Book().currentPage == page; }));
        RunSeconds(0.5);
        // Slot 0 is the player's own row, which offers no way to vote against oneself. Slots 1 and
        // 2 hold players 2 and 3.
        EXPECT_FALSE(At("List/Slot0/Player/Kick").IsActive());
        const PickableOnlineSettingButton& name = *At("List/Slot2/Player/Name").Find<PickableOnlineSettingButton>();
        EXPECT_EQ(name.relatedOnlinePlayerUI, At("List/Slot2/Player").Find<OnlinePlayerUI>());
        EXPECT_EQ(name.relatedOnlinePlayerUISystem, Page().Find<OnlinePlayerUISystem>());

        Click("List/Slot2/Player/Mute");
        EXPECT_TRUE(Session().GetLobbyPlayer(3)->Muted);
        Click("List/Slot1/Player/Kick");
        EXPECT_THAT(TextAt("Prompt/Question"), testing::StartsWith("Vote"));
        Click("Prompt/Yes");
        // The same button now offers to withdraw the vote just given. The question is left
        // unanswered, so the vote still counts below and the prompt stays open until its player
        // leaves.
        Click("List/Slot1/Player/Kick");
        EXPECT_THAT(TextAt("Prompt/Question"), testing::StartsWith("Take back"));
        EXPECT_EQ(At("List/Slot1/Player/Signal").Find<ConnectionQualityBars>()->Quality, ConnectionQuality::GREAT);
        Screenshot("book_online_players");
    }
    // Checked on every process, not just the voter's: the one vote has to travel to all of them.
    EXPECT_TRUE(WaitUntil([] { return TextAt("List/Slot1/Player/Votes") == "(1/2)"; }, 60));
    peers.Meet();

    // The leaver returns here and never reaches the last meeting point, which is for the remaining
    // two.
    if (PlaysHere(2)) return peers.Unplug();
    EXPECT_TRUE(WaitUntil([] { return !Page().FindChild("Sheet/List/Slot2/Player"); }, 40));
    // Player 3 has moved up from slot 2 into the free slot 1.
    EXPECT_EQ(At("List/Slot1/Player").Find<OnlinePlayerUI>()->lobbyPlayer->networkNumber, 3);
    EXPECT_FALSE(At("Prompt").IsActive());
    peers.Meet();
}

class ConnectionWarningTest : public MatchTest {
protected:
    ConnectionWarningTest() : MatchTest(2) {}
};

TEST_F(ConnectionWarningTest, StaysHiddenOnAGoodLinkWhileTrafficIsCounted) {
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    const Ref<NetworkDebugDataUI> debug = Template<NetworkDebugDataUI>("net/debug_display").Instantiate();
    RunSeconds(2.5);

    EXPECT_FALSE(Match().GetObject().FindChild("Connection Warning/Text")->Find<Label>()->IsActiveAndEnabled());
    // Each counter must begin with a number, as std::stoi throws otherwise. Zero fails too, since
    // traffic has run for 2.5 seconds.
    for (const Label* counter : debug->FindAllInChildren<Label>()) EXPECT_GT(std::stoi(counter->Text()), 0);
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
