// The report form of the book's players page in a real online game of two machines, without a back end to take the
// report: it opens on the other machine's player, needs a reason, and tells that the report did not go.

#include <gtest/gtest.h>

#include "engine/assets/localization.h"
#include "engine/ui/label.h"
#include "game/cursors/pick_cursor.h"
#include "game/levelshare/reports/report_user_dialog.h"
#include "game/levelshare/reports/user_reports.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/buttons/dropdown_menu.h"
#include "game/menus/online_players/online_player_ui_system.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "support/match_test.h"
#include "support/shown_messages.h"

namespace brambleton {
namespace {

// Click and the lookups need a match that already has its book, so the test uses them only after
// the wait for the placing phase.
class ReportPlayerPageTest : public MatchTest {
protected:
    ReportPlayerPageTest() : MatchTest(2) {}

    static InventoryBook& Book() { return *Match().InventoryBook(); }
    static Object& Page() { return Book().FindInChildren<OnlinePlayerUISystem>()->GetObject(); }
    // Paths are taken below the page's Sheet child: "Report/Buttons/Send" is looked up as
    // "Sheet/Report/Buttons/Send".
    static Object& At(const std::string& path) { return *Page().FindChild("Sheet/" + path); }

    // Goes through player 1's cursor and accept button instead of calling a handler, so a button
    // that is hidden or covered makes the test fail. The pauses give the game time to take in the
    // move before the press, and the press before the next check.
    void Click(const std::string& path) {
        MoveCursorTo(1, *Book().GetCursor(1), At(path).Position2D());
        RunSeconds(0.2);
        Press(1, AcceptButton);
        RunSeconds(0.2);
    }
};

TEST_F(ReportPlayerPageTest, TheFormOpensOnTheOtherPlayerAndSaysWhenTheReportDidNotGo) {
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    RunSeconds(2);
    if (PlaysHere(1)) {
        const Ref<ShownMessages> shown = Object::Create("Shown messages")->Add<ShownMessages>();
        if (!Book().GetCursor(1)->Enabled()) Press(1, BookButton);
        RunSeconds(0.5);
        // The number is read from the page itself, so the test keeps working when pages are added
        // to the book or change places.
        const int page = Page().Find<InventoryPage>()->PageNumber();
        Book().GotoPage(page, false, false);
        ASSERT_TRUE(WaitUntil([&] { return Book().currentPage == page; }));
        RunSeconds(0.5);
        EXPECT_FALSE(At("List/Slot0/Player/Report").IsActive()) << "nobody reports a player of their own machine";
        ASSERT_TRUE(At("List/Slot1/Player/Report").IsActive());

        Click("List/Slot1/Player/Report");
        ASSERT_TRUE(At("Report").IsActive());
        EXPECT_FALSE(At("List").IsActive());
        LobbyPlayer& other = *Session().GetLobbyPlayer(2);
        EXPECT_EQ(At("Report/Who/Name").Find<Label>()->Text(), other.playerName);
        ScreenshotAtBothSizes("moderation_report_player");

        // Nothing has been chosen in the reason menu yet. The form must stay open, since the next
        // step completes this same form.
        Click("Report/Buttons/Send");
        EXPECT_TRUE(shown->Has(Localization::Translate("Network/ReportPlayerSelectReason")));
        EXPECT_TRUE(At("Report").IsActive()) << "without a reason nothing is sent";

        At("Report/Reason/Menu").Find<DropdownMenu>()->SelectEntryByIndex(2, true);
        Click("Report/Buttons/Send");
        EXPECT_FALSE(At("Report").IsActive());
        EXPECT_TRUE(At("List").IsActive());
        // The form has already closed at the click; the failure is told later, so this has to
        // wait.
        EXPECT_TRUE(WaitUntil(
            [&] { return shown->Has(Localization::Translate("UndergroundComputer/ErrorSubmittingReport")); }));
        EXPECT_FALSE(UserReports::PlayerReportedThisSession(other)) << "a report that did not go marks nobody";
    }
    // Stands outside the branch, so that the machine which skipped the form also comes to the
    // meeting.
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
