/*
 * Opens one notebook menu from a template in front of the camera and drives it with mouse and
 * clock. The constructor loads the main user's profile, Open builds the book, TurnTo changes its
 * page, and the path helpers look objects up on whichever page is current. They dereference the
 * book, so a test calls Open or OpenAt before it uses them.
 */
#pragma once

#include "engine/render/screen.h"
#include "engine/ui/label.h"
#include "game/core/events/menu_events.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/cursors/cursor_fixture.h"
#include "game/input/controller_monitor.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {

/// A book that the main user has opened with keyboard and mouse. Paths start at the sheet of the open page.
class BookFixture : public CursorFixture {
protected:
    BookFixture() {
        WorkerThreadManager::Instance().Initialize();
        ControllerMonitor::Instance().SetMainMenuController(&Keys());
        StatTracker::Instance().LoadGameForMainUser();
        RunFrames(3);
    }

    void Open(const std::string& kind = "main_menu") {
        book = Template<InventoryBook>("menus/book/" + kind).Instantiate({.parent = &camera->GetObject()});
        RunFrames(2);
        book->AddMainMenuPlayer(1, 1, Keys(), Animals::SHEEP);
        GameEventManager::SendEvent(PlayerInGameRuleEvent(true, 1, true));
        RunSeconds(0.5);
    }

    // Page and At resolve through currentPage, so this waits until the turn has reached it before
    // a test looks anything up.
    void TurnTo(int page) {
        book->GotoPage(page, false, false);
        EXPECT_TRUE(WaitUntil([&] { return book->currentPage == page; }));
        RunSeconds(0.3);
    }

    // The name has to be that of a page in the main_menu book, because the search result is
    // dereferenced as it stands.
    void OpenAt(std::string_view pageName) {
        Open();
        const auto& pages = book->Pages();
        TurnTo((*std::ranges::find(pages, pageName, [](const InventoryPage* page) {
                   return page->GetObject().Name();
               }))->PageNumber());
    }

    InventoryPage& Page() const { return *book->Pages().at(book->currentPage); }
    Object& At(const std::string& path) const { return *Page().GetObject().FindChild("Sheet/" + path); }

    /// Empty while it is hidden.
    std::string TextAt(const std::string& path) const {
        const Label& label = *At(path).FindInChildren<Label>(Inactive::Include);
        return label.IsActiveAndEnabled() ? label.Text() : "";
    }

    void PointAt(Vec2 point) {
        MoveMouse(OnScreen(point));
        RunFrames(4);
    }

    // The cursor rests on the object for four frames before the click, and four more run after it
    // so that the next check sees what the click changed.
    void Press(const std::string& path) {
        const Vec2 point = At(path).Position2D();
        PointAt(point);
        Click(OnScreen(point));
        RunFrames(4);
    }

    static SaveFileData& Profile() { return StatTracker::Instance().GetSaveFileDataForMainUser(); }

    Ref<InventoryBook> book;
};

}  // namespace brambleton
