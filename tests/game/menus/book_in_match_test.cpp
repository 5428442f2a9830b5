/*
 * Plays the book inside a two-player match instead of on its own. Each test starts a free play
 * match, waits for the placing phase and then acts through the players' buttons and cursors. One
 * follows both players from opening the book to holding a piece, the other follows a pause that
 * borrows the book.
 */
#include "game/core/state/game_state.h"
#include "game/cursors/pick_cursor.h"
#include "game/cursors/pickable_block.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/pieces/placeable.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

class BookInMatchTest : public MatchTest {
protected:
    void StartBuilding() {
        StartMatch(GameMode::FREEPLAY, 2);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
        RunSeconds(1);
    }

    static InventoryBook& Book() { return *Match().InventoryBook(); }

    void OpenBook(int number) {
        // A player whose cursor is already in the book does not press the button again.
        if (!Book().GetCursor(number)->Enabled()) Press(number, BookButton);
        RunSeconds(0.5);
    }
};

TEST_F(BookInMatchTest, TwoPlayersPickAtOnceAndTheLastOneClosesIt) {
    StartBuilding();
    const std::vector<Ref<PickableBlock>> items = Book().FindAllInChildren<PickableBlock>();
    // Player 1 goes to items[1] and player 2 to items[2], so the two picks come from different
    // blocks and items[0] is left alone.
    for (int number : {1, 2}) {
        OpenBook(number);
        MoveCursorTo(number, *Book().GetCursor(number), items.at(number)->GetObject().Position2D());
    }
    RunSeconds(0.3);
    Screenshot("book_two_players");

    for (int number : {1, 2}) {
        // Checked before each pick: the first one has to leave the book open for player 2, and the
        // second one closes it.
        EXPECT_TRUE(Book().Visible);
        Press(number, AcceptButton);
        RunSeconds(0.5);
        ASSERT_TRUE(CursorOf(number).Piece());
        EXPECT_EQ(CursorOf(number).Piece()->Name, items[number]->placeableTemplate->Name);
    }
    EXPECT_FALSE(Book().Visible);
    Screenshot("book_closed");
}

TEST_F(BookInMatchTest, PauseSwapsTheOpenPageForTheTabletAndBack) {
    StartBuilding();
    OpenBook(1);
    Book().NextPage(1, true, true);
    Book().NextPage(1, true, true);
    const int page = Book().currentPage;

    Press(2, PauseButton);
    RunSeconds(1.5);  // The tablet's first opening shows its intro, and ends on its home with nothing to back out of.
    ASSERT_TRUE(GameState::GetInstance().Paused);
    EXPECT_EQ(Book().CurrentScreenpage, Book().TabletPage);

    Press(2, BackButton);
    RunSeconds(1);
    EXPECT_FALSE(GameState::GetInstance().Paused);
    EXPECT_TRUE(Book().Visible);
    EXPECT_EQ(Book().currentPage, page);
}

}  // namespace
}  // namespace brambleton
