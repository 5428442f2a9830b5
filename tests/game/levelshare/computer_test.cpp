/*
 * Drives the treehouse computer in its real scene. The fixture walks a keyboard player and a pad
 * player up to it; the tests then act through input, through direct calls, or by writing the
 * shared `buildMenuCurrentState` and running frames so that the scene can react. Cursor 1 belongs
 * to the keyboard player and cursor 2 to the pad player. A second fixture puts level files on disk
 * before the game starts, for the tests of paging, reopening, breadcrumbs and deletion.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/cursors/pick_cursor.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/computer_walk.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/levelshare/players/user_info_popup.h"
#include "game/levelshare/sharing/share_dialog.h"
#include "game/lobby/treehouse/game_rule_prop.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/buttons/dropdown_menu.h"
#include "game/net/players/lobby_player.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/save_folders.h"

namespace brambleton {
namespace {

using States = PickableBuildButton::BuildScreenStates;
using Jobs = PickableBuildButton::BuildButtonJobs;

/// The treehouse, with its computer opened by a keyboard player and a pad player.
class ComputerTest : public ComputerWalk {
protected:
    // The page state and the breadcrumbs are static and outlive a test, so both are reset before
    // the walk; otherwise the computer could open with what an earlier test left behind.
    void SetUp() override {
        PickableBuildButton::buildMenuCurrentState = States::LevelCodesTab;
        UndergroundComputer::lastComputerState.reset();
        BeforeTheTreehouse();
        WalkToTheComputer(true);
    }

    /// Runs before the game starts, with the data folder empty.
    virtual void BeforeTheTreehouse() {}

    static Object& Screen() { return *Computer().GetObject().FindChild("Screen"); }
    // `path` must name an object under `Screen`, with slashes between the levels, because the
    // result is dereferenced directly.
    static Object& At(const std::string& path) { return *Screen().FindChild(path); }

    // Collects the buttons whose colliders are live at this moment, then steers both cursors to
    // each in turn. The lower bound `atLeast` keeps a page that shows no buttons from passing with
    // an empty loop. The references are checked again inside the loop because frames run between
    // buttons and one may be gone by then.
    void ReachEveryButton(const std::string& page, size_t atLeast) {
        const std::vector<Ref<PickableButton>> buttons = PickableNow(Screen());
        EXPECT_GE(buttons.size(), atLeast) << page;
        for (const Ref<PickableButton>& button : buttons) {
            if (!button) continue;
            EXPECT_TRUE(MouseReaches(*button)) << page << ": " << button->GetObject().Path();
            EXPECT_TRUE(StickReaches(*button)) << page << ": " << button->GetObject().Path();
        }
    }

    // Writes the state directly instead of clicking a tab, so `UpdateVisibility` has to be called
    // by hand; the frames let the objects settle before a test looks at them.
    static void ShowPage(States state) {
        PickableBuildButton::buildMenuCurrentState = state;
        Computer().UpdateVisibility();
        RunFrames(3);
    }

    // Calls the button's handler with the keyboard player's cursor, without pointing the mouse, so
    // it tests what a button does and not whether it can be reached.
    static void Accept(const std::string& path) {
        PickCursor& cursor = *Book().GetCursor(1);
        At(path).Find<PickableBuildButton>()->OnAccept(cursor);
    }
};

TEST_F(ComputerTest, BothPlayersReachEveryButtonOfTheCodePageAndTheListPage) {
    // `SetUp` chose the code page, so finding the list page here shows that opening the computer
    // changed the state.
    EXPECT_EQ(PickableBuildButton::buildMenuCurrentState, States::FeaturedLevelTab)
        << "without a back end the computer opens on the levels kept on this device";
    ShowPage(States::LevelCodesTab);
    ScreenshotAtBothSizes("computer_code_page");
    ReachEveryButton("code page", 7);

    // Without a back end the list of this device's own levels is the one that shows its controls.
    Computer().currentFilter.filterType = SortingFilter::FilterTypes::Local;
    // The filter is set first so that the visibility update inside `ShowPage` already sees the
    // local list.
    ShowPage(States::FeaturedLevelTab);
    ScreenshotAtBothSizes("computer_list_page");
    ReachEveryButton("list page", 12);
}

TEST_F(ComputerTest, TheCodeTabLightsOnlyOnItsPageAndTheCloseButtonEmptiesTheBook) {
    ShowPage(States::LevelCodesTab);
    Object& codeTab = At("Tabs/Code");
    EXPECT_TRUE(codeTab.FindChild("Lit")->Find<UiImage>()->IsActiveAndEnabled());
    ShowPage(States::FeaturedLevelTab);
    EXPECT_FALSE(codeTab.FindChild("Lit")->Find<UiImage>()->IsActiveAndEnabled());
    EXPECT_TRUE(At("ListPage/MainRow").IsActive());
    EXPECT_FALSE(At("Locked").FindChild("Lock")->Find<UiImage>()->IsEnabled()) << "the host's notice stays hidden";

    // Only cursor 1 presses the button, yet the count must fall to 0: one player closing the book
    // takes the pad player's cursor out as well.
    Accept("Close");
    RunSeconds(1);
    EXPECT_EQ(Book().ActiveCursors(), 0);
}

TEST_F(ComputerTest, ADialogHidesTheButtonsOfEveryPageAndTheLastLeaverClosesIt) {
    // `previousTab` is the page that leaving a dialog returns to. It is set by hand because the
    // dialog state is written directly here; the last expectation of this test relies on it.
    Computer().previousTab = States::FeaturedLevelTab;
    PickableBuildButton::buildMenuCurrentState = States::ShareDialog;
    RunFrames(3);
    // A disabled collider is what makes a button unpickable, so the code tab's collider stands for
    // its button here. The share dialog switches it off, while the deletion dialog below leaves it
    // on.
    EXPECT_FALSE(At("Tabs/Code").Find<BoxCollider>()->IsEnabled()) << "an AlwaysOn button in the share dialog";
    EXPECT_TRUE(Computer().IsInSubmenu());

    PickableBuildButton::buildMenuCurrentState = States::DeleteDialog;
    RunFrames(3);
    EXPECT_TRUE(At("Tabs/Code").Find<BoxCollider>()->IsEnabled()) << "an AlwaysOn button in the deletion dialog";

    PickableBuildButton::buildMenuCurrentState = States::ShareDialog;
    // Closing the book while the share dialog is up must also leave the dialog, or the static
    // state would still say `ShareDialog` the next time the computer opens.
    Book().ForceClose();
    RunFrames(2);
    EXPECT_EQ(PickableBuildButton::buildMenuCurrentState, States::FeaturedLevelTab);
}

TEST_F(ComputerTest, BackingOutWithAListOpenOnlyClosesTheList) {
    ShowPage(States::FeaturedLevelTab);
    DropdownMenu& main = *At("ListPage/MainRow/Main").Find<DropdownMenu>();
    // Two layers are open at once: a deployed dropdown and, by the state set below, the report
    // dialog. The first back step may remove only the dropdown, so the state is still
    // `ReportDialog`; the second then returns to `previousTab`.
    main.ShowPopup(true);
    Computer().previousTab = States::FeaturedLevelTab;
    PickableBuildButton::buildMenuCurrentState = States::ReportDialog;
    Computer().BackOutOfSubmenu(false);
    RunFrames(2);
    EXPECT_FALSE(DropdownMenu::dropdownDeployed);
    EXPECT_EQ(PickableBuildButton::buildMenuCurrentState, States::ReportDialog);
    Computer().BackOutOfSubmenu(false);
    EXPECT_EQ(PickableBuildButton::buildMenuCurrentState, States::FeaturedLevelTab);
}

TEST_F(ComputerTest, APlayerPopUpOpensOnTheScreenAndTheBackStepClosesOnlyIt) {
    ShowPage(States::FeaturedLevelTab);
    UserInfoPopup::UserInfo maker;
    maker.username = "Maker";
    maker.GSID = "maker-id";
    Computer().PopupNameOptions({maker});
    RunFrames(3);
    // Asserted, not expected, because the next line dereferences the pop-up.
    ASSERT_TRUE(Computer().userInfoPopup);
    EXPECT_TRUE(Computer().userInfoPopup->GetObject().FindInParents<Canvas>()) << "it lies on the computer's screen";
    ScreenshotAtBothSizes("computer_user_popup");
    Computer().BackOutOfSubmenu(false);
    RunFrames(2);
    // The back step must destroy the pop-up but leave the page state and the book's screen page as
    // they were; leaving the computer altogether would change the latter.
    EXPECT_FALSE(Computer().userInfoPopup);
    EXPECT_EQ(PickableBuildButton::buildMenuCurrentState, States::FeaturedLevelTab);
    EXPECT_EQ(Book().CurrentScreenpage, Book().SecondScreenPage);
}

TEST_F(ComputerTest, LoadingNeverCountsBelowNothing) {
    UndergroundComputer& computer = Computer();
    // Removing at 0 must stay at 0. If it went to -1, the following add would bring the count only
    // to 0 and the spinner would miss a running load. The expected counts are 0, 0, 1, 0.
    computer.RemoveLoadingOperation();
    EXPECT_EQ(computer.loadingOperations, 0);
    computer.AddLoadingOperation();
    RunFrames(2);
    EXPECT_TRUE(At("Spinner").Find<UiImage>()->IsEnabled());
    computer.RemoveLoadingOperation();
    // No file operation was registered for this page, so this removal is unmatched too and must
    // not leave the page waiting.
    computer.RemoveWaitingForFileOperation(States::FeaturedLevelTab);
    EXPECT_FALSE(computer.WaitingForFileOperationOnCurrentPage());
    RunFrames(2);
    EXPECT_FALSE(At("Spinner").Find<UiImage>()->IsEnabled());
}

/// The same, with more levels kept on this device than one page shows.
class ComputerWithLocalSavesTest : public ComputerTest {
protected:
    // Writes "Patch 00" to "Patch 13". The folder check comes first because `std::ofstream`
    // creates a file but not its directory.
    void BeforeTheTreehouse() override {
        SaveFolders::CheckSaveFolders();
        for (int save = 0; save < 14; ++save)
            std::ofstream(fmt::format("{}/Patch {:02}.c.snapshot", SaveFolders::Levels(), save)) << "<scene/>";
    }
};

TEST_F(ComputerWithLocalSavesTest, TheShoulderButtonsAndTheWheelTurnThePagesOfTheList) {
    ASSERT_TRUE(WaitUntil([] { return Computer().localSaveFilenames.size() == 14; }));
    RunSeconds(0.5);
    ASSERT_EQ(Computer().NumPages(), 2);
    EXPECT_EQ(Computer().CurrentPage(), 0);
    // Pages count from 0, so the right bumper leads from 0 to 1. Waiting for 1 before tapping left
    // matters: the page starts at 0, and the second wait would otherwise succeed at once.
    pad->Tap(PadButton::RightBumper);
    ASSERT_TRUE(WaitUntil([] { return Computer().CurrentPage() == 1; }, 2));
    pad->Tap(PadButton::LeftBumper);
    ASSERT_TRUE(WaitUntil([] { return Computer().CurrentPage() == 0; }, 2));

    // The mouse is placed over the list's content, and given a few frames to arrive, before the
    // wheel turns.
    MoveMouse(Vec2(UiCamera().WorldToScreen(At("ListPage/Content").Position())));
    RunFrames(4);
    TurnWheel(1);
    ASSERT_TRUE(WaitUntil([] { return Computer().CurrentPage() == 1; }, 2)) << "with no pane shown the wheel turns";
    Screenshot("computer_second_page");
}

TEST_F(ComputerWithLocalSavesTest, OpeningTheComputerAgainReloadsNothing) {
    ASSERT_TRUE(WaitUntil([] { return Computer().localSaveFilenames.size() == 14; }));
    // Leaves page 0 first, so that a reopening which reset the browser would show up as a changed
    // page.
    pad->Tap(PadButton::RightBumper);
    ASSERT_TRUE(WaitUntil([] { return Computer().CurrentPage() == 1; }, 2));
    // This fifteenth file is written after the list was read; a second read would make the count
    // 15 instead of 14.
    std::ofstream(SaveFolders::Levels() + "/Late.c.snapshot") << "<scene/>";
    GameEventManager::SendEvent(UndergroundComputerOpenedEvent{});
    RunSeconds(0.5);
    EXPECT_EQ(Computer().CurrentPage(), 1);
    EXPECT_EQ(Computer().localSaveFilenames.size(), 14u) << "the list is not read again";
    EXPECT_EQ(PickableBuildButton::buildMenuCurrentState, States::FeaturedLevelTab);
}

TEST_F(ComputerWithLocalSavesTest, BreadcrumbsBringTheBrowserBackToItsPageOnce) {
    ASSERT_TRUE(WaitUntil([] { return Computer().localSaveFilenames.size() == 14; }));
    pad->Tap(PadButton::RightBumper);
    ASSERT_TRUE(WaitUntil([] { return Computer().CurrentPage() == 1; }, 2));
    Computer().MemorizeBreadcrumbs();
    ASSERT_TRUE(UndergroundComputer::lastComputerState);
    // The memory is static, so it can outlast this computer object. It must hold the tab, the
    // zero-based page and the selected dropdown entry, each compared with what the browser shows
    // now.
    const UndergroundComputer::Breadcrumbs crumbs = *UndergroundComputer::lastComputerState;
    EXPECT_EQ(crumbs.selectedTab, States::FeaturedLevelTab);
    EXPECT_EQ(crumbs.pageNumber, 1);
    EXPECT_EQ(crumbs.mainDropdownIndex, Computer().mainFilterDropdown->GetSelectedEntryIndex());
}

TEST_F(ComputerWithLocalSavesTest, ADeletionCleansUpTheLevelItWasOpenedForWhateverIsChosenMeanwhile) {
    ASSERT_TRUE(WaitUntil([] { return Computer().localSaveFilenames.size() == 14; }));
    RunSeconds(0.5);
    const auto entryIn = [](int slot) {
        return At(fmt::format("ListPage/Content/Grid/Slot{}", slot)).FindInChildren<PickableBuildButton>();
    };
    const Ref<PickableBuildButton> doomed = entryIn(0);
    const Ref<PickableBuildButton> other = entryIn(1);
    ASSERT_TRUE(doomed && other);
    // The names are copied before the deletion, since the entries may show other levels
    // afterwards. Favourites for both levels then reveal which one the confirmation cleaned up.
    const std::string doomedName = doomed->GetObject().Find<SnapshotEntry>()->SnapshotName();
    const std::string otherName = other->GetObject().Find<SnapshotEntry>()->SnapshotName();
    SaveFileData& save = StatTracker::Instance().GetSaveFileDataForMainUser();
    save.AddFavoriteSnapshotCode(doomedName, "");
    save.AddFavoriteSnapshotCode(otherName, "");

    doomed->Select(true);
    Computer().OpenDeleteDialog(doomed.Get());
    EXPECT_EQ(PickableBuildButton::buildMenuCurrentState, States::DeleteDialog);
    EXPECT_TRUE(Computer().IsInSubmenu());
    // The selection moves to the other entry while the dialog is open. Confirming must still act
    // on the entry given to `OpenDeleteDialog`, not on the current selection.
    other->Select(true);
    Computer().OnClickDeleteConfirm();
    EXPECT_EQ(PickableBuildButton::buildMenuCurrentState, States::FeaturedLevelTab);
    EXPECT_FALSE(save.IsFavorite(doomedName, ""));
    EXPECT_TRUE(save.IsFavorite(otherName, "")) << "the level chosen meanwhile keeps its favourite";
}

}  // namespace
}  // namespace brambleton
