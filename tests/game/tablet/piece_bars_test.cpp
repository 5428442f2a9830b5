/*
 * Works the piece page and the modifiers screen of the title's tablet with mouse moves, clicks,
 * drags, wheel turns and direct calls to button handlers. SetUp joins at the title, keeps the book
 * and opens the Pieces page, and the helpers reach the tablet, the rules screen and the list of
 * bars from that book. Input and slides take effect over several frames, so the tests run frames
 * or seconds before they read a result. GameSettings and Modifiers are shared objects outside the
 * fixture, and the wheel test puts back the modifiers it changes.
 */
#include <gmock/gmock.h>

#include "engine/input/key_code.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/tablet/rules/tablet_block.h"
#include "game/tablet/rules/tablet_block_list.h"
#include "game/tablet/rules/tablet_rules_screen.h"
#include "game/tablet/screens/tablet_screen.h"
#include "game/tablet/tablet.h"
#include "game/tablet/widgets/tablet_simple_scroll.h"
#include "support/title_playtest.h"

namespace brambleton {
namespace {

/// The piece page of the title's tablet, worked with the mouse.
class PieceBarsTest : public TitlePlaytest {
protected:
    void SetUp() override {
        book = JoinAtTheTitle();
        // The helpers all go through the book without checking it, so SetUp stops here if joining
        // failed.
        ASSERT_TRUE(book);
        TheTablet().GotoScreen(&Rules());
        RunSeconds(1);
        Rules().EnterSubdialog(*Rules().GetObject().FindChild("Pages/Pieces"));
        // Lets the slide to the page end, since OnBar takes a bar's position at the moment it is
        // called.
        RunSeconds(1);
    }

    Tablet& TheTablet() const { return *book->TabletPage->Find<Tablet>(); }
    TabletRulesScreen& Rules() const {
        return *TheTablet().GetObject().FindChild("Glass/Content/Main/Bottom/RulesScreen")->Find<TabletRulesScreen>();
    }
    TabletBlockList& Page() const { return *Rules().tabletBlockList; }

    /// On the screen, at a height of the bar from 0 (its foot) to 1 (its top).
    Vec2 OnBar(const TabletBlock& entry, float height) const {
        // The height is a share of the bar's own size: on a bar with its foot at 2 and a height of
        // 10, 0.35 gives y = 5.5. The book's UI camera then turns that world point into the screen
        // point that the mouse needs.
        const Rect bar = UiRect::Of(*entry.Bar()).WorldRect();
        const Vec3 point(bar.Center().x, bar.min.y + height * bar.Height(), 0);
        return Vec2(book->UiCamera->WorldToScreen(point));
    }

    Ref<InventoryBook> book;
};

TEST_F(PieceBarsTest, PointingPreviewsAClickSetsAndADragFollowsTheCursor) {
    TabletBlock& entry = *Page().Entries().front();
    GameSettings& settings = GameSettings::GetInstance();
    const int before = entry.CurrentStep();
    // The click below sets the step to 0, which would show nothing if it were 0 already.
    ASSERT_GT(before, 0);

    // The bar is split into ten equal bands for the steps 0 to 9, so a height of 0.05 falls on
    // step 0, 0.35 on step 3 and 0.98 on step 9.
    MoveMouse(OnBar(entry, 0.05f));
    RunFrames(4);
    const UiImage& fill = *entry.Bar()->FindChild("Fill")->Find<UiImage>();
    EXPECT_FLOAT_EQ(fill.fillAmount, 1) << "the bottom tenth shows the whole bar, crossed out";
    EXPECT_EQ(entry.CurrentStep(), before) << "only a preview";
    Screenshot("piece_bar_preview_never");

    Click(OnBar(entry, 0.05f));
    RunFrames(4);
    EXPECT_EQ(entry.CurrentStep(), 0);
    EXPECT_EQ(settings.GetBlockFrequency(entry.SerializeIndex()), 0);

    // Held down, the bar follows the cursor up to the top step.
    MoveMouse(OnBar(entry, 0.35f));
    RunFrames(4);
    Hold(KeyCode::MouseLeft);
    RunFrames(4);
    // Pressing sets the step under the cursor at once, before any drag.
    EXPECT_EQ(entry.CurrentStep(), 3);
    for (float height : {0.55f, 0.75f, 0.98f}) {
        MoveMouse(OnBar(entry, height));
        RunFrames(4);
    }
    Release(KeyCode::MouseLeft);
    RunFrames(4);
    EXPECT_EQ(entry.CurrentStep(), 9);
    EXPECT_EQ(settings.GetBlockFrequency(entry.SerializeIndex()), 9);
    EXPECT_TRUE(entry.ResetShown());
    Screenshot("piece_bar_dragged_to_the_top");

    // Released, moving over the bar only shows the step under the cursor again.
    MoveMouse(OnBar(entry, 0.45f));
    // A height of 0.45 points at step 4, but with the button up the bar keeps the 9 that it was
    // given.
    RunFrames(4);
    EXPECT_EQ(entry.CurrentStep(), 9);
}

TEST_F(PieceBarsTest, PagesTurnWithTheButtonsAndHidingLeavesOnlyPiecesThatAreDealt) {
    const int pages = Page().NumPages();
    ASSERT_GT(pages, 1);
    Page().OnClickNextPage(nullptr);
    RunSeconds(1);
    EXPECT_EQ(Page().CurrentPage(), 1);
    EXPECT_FALSE(Page().Scrolling());
    Screenshot("piece_page_second_page");

    // The list is on its second page at this point. Clearing every piece and giving one of them
    // step 4 leaves a single piece to show, so hiding the rest shrinks the list to one page and
    // page 1 no longer exists.
    Page().OnClickFilterNone(nullptr);
    Page().Entries().front()->SetProbability(4, true);
    Page().OnClickToggleHideDisabled(nullptr);
    RunSeconds(1);
    EXPECT_EQ(Page().NumPages(), 1);
    EXPECT_EQ(Page().CurrentPage(), 0) << "brought back inside the pages there are";
    Screenshot("piece_page_only_dealt");
}

/// The screen of the modifiers in force, as the pause tablet shows it, here with the rule book's list where it is.
TEST_F(PieceBarsTest, TheWheelScrollsTheModifiersInForceTheOtherWayInAMirroredLevel) {
    TabletScreen& screen =
        *TheTablet().GetObject().FindChild("Glass/Content/Main/Bottom/InGameModsScreen")->Find<TabletScreen>();
    TheTablet().GotoScreen(&screen);
    RunSeconds(1);
    const TabletSimpleScroll& scroll = *screen.GetObject().FindChild("Page/Window")->Find<TabletSimpleScroll>();
    ASSERT_GT(scroll.MaxPosition(), 0);

    const auto wheel = [&](int notches) {
        // Measures how far one turn moves the target, not where the list ends up, so that turns
        // from different positions can be compared.
        const float before = scroll.TargetPosition();
        TurnWheel(notches);
        RunSeconds(0.5);
        return scroll.TargetPosition() - before;
    };
    const float plain = wheel(-1);
    EXPECT_NE(plain, 0);
    EXPECT_EQ(TheTablet().CurrentScreen(), &screen) << "the wheel never leaves the screen";

    Modifiers::GetInstance().CameraFlipMode = 1;
    Modifiers::GetInstance().SetModsApplied(true);
    // Checks that the flip is really in force, so that a failure below can only concern the wheel.
    ASSERT_TRUE(Modifiers::GetInstance().CameraFlippedOnX());
    // The list now stands where the first turn left it, so the way back is just as long, even if
    // the end of the list had cut that turn short.
    EXPECT_EQ(wheel(-1), -plain) << "mirrored, the same turn goes the other way";
    Modifiers::GetInstance().CameraFlipMode = 0;
    Modifiers::GetInstance().SetModsApplied(false);
}

}  // namespace
}  // namespace brambleton
