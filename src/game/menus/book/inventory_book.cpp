/*
 * Runs the notebook itself: it gathers and numbers the pages, leafs between them, swaps the paper
 * for a raised screen and fits everything to the screen's shape. Paper pages have indices from 0
 * and screens negative numbers, and currentPage holds either kind, with ScreenMode telling them
 * apart. Requests to go to a page start a routine that turns one page at a time through NextPage,
 * while requests for a screen take effect at once. FrozenOnPage blocks turning and hiding, and the
 * cursors' bounds are set again whenever the book moves or a screen comes or goes.
 */
#include "game/menus/book/inventory_book.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/system/log.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/events/player_events.h"
#include "game/core/stages/treehouse_control.h"
#include "game/cursors/pick_cursor.h"
#include "game/hud/count_down_start.h"
#include "game/input/controller.h"
#include "game/input/controller_monitor.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/elements/main_menu_announcement.h"
#include "game/net/lobby_manager.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/tablet/tablet.h"

namespace brambleton {
namespace {

constexpr float PageTurnInterval = 0.1f;  ///< Real seconds.
constexpr int OrdersPerPage = 10;

// Relies on the nine piece pages standing together and in order in PageTypes.
bool HoldsPieces(const InventoryPage* page) {
    return page->pageType >= PageTypes::InventoryPage1 && page->pageType <= PageTypes::InventoryPage9;
}

std::vector<Ref<InventoryPage>> ActivePagesOf(const Object& holder) {
    std::vector<Ref<InventoryPage>> pages;
    for (const Object* child : holder.Children()) {
        if (Ref<InventoryPage> page = child->Find<InventoryPage>(); page && child->IsActiveSelf())
            pages.push_back(page);
    }
    return pages;
}

// Without a treehouse there is no countdown and the answer is false. Otherwise the count must be
// down to 1 or less and players must be locked for the load.
bool IsLevelAboutToLoad() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    const Ref<ITreehouseControl> treehouse = ITreehouseControl::Current();
    const Ref<countDownStart> countDown = treehouse ? treehouse->CountDown() : nullptr;
    return countDown && countDown->CurrentNumber() < 2 && session->HasPlayersLockedForLoad();
}

}  // namespace

REGISTER_COMPONENT(InventoryBook);

void InventoryBook::Describe(Fields& fields) {
    fields.Required("pageHolder", pageHolder);
    fields.Required("bookAnimator", bookAnimator);
    fields.Required("pickCursorTemplate", pickCursorTemplate);
    fields.Required("cursorSpawnLocation", cursorSpawnLocation);
    fields.Optional("BoundingBox", BoundingBox);
    fields.Optional("BoundingBoxComputerScreen", BoundingBoxComputerScreen);
    fields.Optional("horizontalPosition", horizontalPosition);
    fields.Optional("startNumberingAt", startNumberingAt);
    fields.Optional("MainMenuBook", MainMenuBook);
    fields.Optional("DynamicOptionPageNumber", DynamicOptionPageNumber);
    fields.Optional("OptionPageNumber", OptionPageNumber);
    fields.Optional("ScreenPage", ScreenPage);
    fields.Optional("SecondScreenPage", SecondScreenPage);
    fields.Optional("TabletPage", TabletPage);
    fields.Optional("Annoucement", Annoucement);
}

void InventoryBook::OnCreate() {
    for (InventoryPage* page : ActivePagesOf(*pageHolder)) page->ReplaceSelfWithTemplate();
    // Gathered again after the swap, since the first list may name pages that have just been
    // replaced.
    InventoryPages = ActivePagesOf(*pageHolder);
    UiCamera = FindInParents<Camera>();
}

void InventoryBook::OnStart() {
    if (!UiCamera) UiCamera = FindInParents<Camera>();
    if (!GetObject().Parent()) {
        Log::Warning("Rule book is missing its parent.");
    } else if (!UiCamera) {
        Log::Error("Still missing camera in parent for rule book. ");
    }

    const bool hasTitlePage = std::ranges::any_of(
        InventoryPages, [](const InventoryPage* page) { return page->pageType == PageTypes::TitlePage; });
    // The order matters: dropping pages settles the list and perhaps OptionPageNumber, numbering
    // uses both, and only then can page 0 be opened.
    DropUnwantedPages();
    NumberPages(hasTitlePage);
    UpdatePages(0);
    GameEventManager::ChangeListener<PlayerInventoryEvent, PlayerInGameRuleEvent, PauseEvent, SoftPauseEvent,
                                     ControllerConnectionEvent>(this, true);
    TurnOffScreens(false);
    // Must follow TurnOffScreens, which allows the announcement again.
    AllowAnnouncement(false);
}

void InventoryBook::OnUpdate() {
    // The size is stored only once there is a camera, so the first update with one sees a change
    // and pins the book.
    if (UiCamera && std::exchange(lastScreenSize, Screen::Size()) != Screen::Size()) PinToLeftEdge();
    if (Visible && IsLevelAboutToLoad()) ForceClose();
}

void InventoryBook::DropUnwantedPages() {
    // The test also does the work: an unwanted page is emptied and switched off as it leaves the
    // list, but its object stays in the scene.
    std::erase_if(InventoryPages, [](InventoryPage* page) {
        if (page->IsWanted()) return false;
        page->hideContent();
        page->GetObject().SetActive(false);
        return true;
    });
    // Counted after the dropping, so that pages of pieces that are not wanted do not lengthen the
    // range for play.
    if (DynamicOptionPageNumber)
        OptionPageNumber = static_cast<int>(std::ranges::count_if(InventoryPages, HoldsPieces));
}

void InventoryBook::NumberPages(bool hasTitlePage) {
    const int count = Count(InventoryPages);
    for (int index = 0; index < count; ++index) {
        InventoryPage& page = *InventoryPages[index];
        const bool forPause = index >= OptionPageNumber;
        // Play and pause pages are numbered apart. With ten pages, OptionPageNumber 6 and
        // numbering from 1, indices 0 to 5 read 1 to 6 of 6 and indices 6 to 9 read 1 to 4 of 4.
        // When no page lies in the pause range, the total is all the pages less a title page.
        const int total = OptionPageNumber >= count ? count - hasTitlePage
                          : forPause                ? count - OptionPageNumber
                                                    : OptionPageNumber;
        page.inventoryBook = this;
        // Each page gets a band of ten orders to itself: page 0 starts at 0, page 3 at -30.
        page.setPageLayer(-OrdersPerPage * index);
        page.SetPageNumber(index, index + startNumberingAt - (forPause ? OptionPageNumber : 0), total);
    }
    int number = 0;
    for (InventoryPage* screen : {ScreenPage, SecondScreenPage, TabletPage}) {
        // Counts down even for a missing screen, so the tablet is -3 whichever others the book
        // has.
        --number;
        if (!screen) continue;
        screen->inventoryBook = this;
        screen->SetPageNumber(number, number, 0);
    }
}

void InventoryBook::Show(bool OpenSound) {
    ShowNotebook(true);
    // Only a book that was closed leafs to its last page; showing an open one again leaves the
    // page alone.
    if (!std::exchange(Visible, true)) GotoPage(lastCurrentPage, false, false);
    if (OpenSound) Audio::Post("UI_InGame_Open_Inventory", GetObject());
    GameEventManager::SendEvent(NoteBookDisplayEvent{true});
    PinToLeftEdge();
    OnTabletStateChanged.Emit(true);
    AllowAnnouncement(true);
}

void InventoryBook::Hide() {
    if (FrozenOnPage) return;
    ShowNotebook(false);
    const bool wasVisible = std::exchange(Visible, false);
    // Saved before either branch below changes currentPage, since the next Show goes back to it.
    lastCurrentPage = currentPage;
    if (ScreenMode) {
        if (CurrentScreenpage == TabletPage) TabletPage->FindInChildren<Tablet>()->OnHideTablet();
        TurnOffScreens(false);
    } else if (wasVisible) {
        Audio::Post("UI_InGame_Close_Inventory", GetObject());
        GotoPage(0, false, false);
    }
    // Whoever was still counted is forgotten, so the next opening counts from nothing.
    cursorCounter = 0;
    GameEventManager::SendEvent(NoteBookDisplayEvent{false});
    OnTabletStateChanged.Emit(false);
    if (ControllerMonitor::Instance().IsMainControllerSet()) StatTracker::Instance().SaveGameForAllUsers();
    AllowAnnouncement(false);
}

// Pages before the new one lie turned over and those after it are not reached yet. This sets only
// the pages' states; the caller keeps currentPage in step.
void InventoryBook::UpdatePages(int newPage) {
    using State = InventoryPage::State;
    for (int index = 0; index < Count(InventoryPages); ++index) {
        InventoryPages[index]->setPageState(index < newPage    ? State::TurnedOver
                                            : index == newPage ? State::Open
                                                               : State::NotReached);
    }
    GameEventManager::SendEvent(InventoryPageDisplayEvent{newPage});
}

void InventoryBook::NextPage(int pageDifference, bool allowClearBackPage, bool pageTurnSound) {
    if (FrozenOnPage) return;
    if (Controller::InputFieldIsActive()) Controller::UnlockInputField();
    const int target = currentPage + pageDifference;
    // With OptionPageNumber 6, play may not turn from 5 to 6, nor the pause from 6 to 5.
    // GotoPageRoutine raises GoToPageTurning to cross that border.
    const bool leavesRange = PauseMode != (target >= OptionPageNumber);
    if (ScreenMode || InventoryPages.empty() || (leavesRange && !GoToPageTurning)) return;

    // The target is checked before it is clamped, so turning past either end of the book makes no
    // sound.
    if (pageTurnSound && IsValidIndex(InventoryPages, target))
        Audio::Post("UI_InGame_Inventory_Page_Turn", GetObject());
    currentPage = std::clamp(target, 0, Count(InventoryPages) - 1);
    UpdatePages(currentPage);
    // The way back that GotoPage offered lasts until the first turn by hand that allows clearing
    // it.
    if (allowClearBackPage && ClearBackPage) backEnabled = ClearBackPage = false;
}

void InventoryBook::GotoPage(int targetPageNumber, bool enableBack, bool pageTurnSounds) {
    // The leafing would outlast the freeze.
    if (FrozenOnPage) return;
    // Coming from a screen, the back settings stay as they were, because currentPage is then a
    // screen's number and no page to leaf back to.
    if (ScreenMode) {
        TurnOffScreens(true);
    } else {
        backEnabled = enableBack;
        backPage = currentPage;
    }
    StartRoutine(GotoPageRoutine(targetPageNumber, pageTurnSounds));
}

Routine InventoryBook::GotoPageRoutine(int targetPageNumber, bool pageTurnSounds) {
    // Routines queue here: a second request waits until the first has finished leafing, and only
    // then measures its distance from the page reached.
    if (Controller::InputFieldIsActive()) Controller::UnlockInputField();
    while (GoToPageTurning) co_await NextFrame();

    GoToPageTurning = true;
    const int turns = targetPageNumber - currentPage;
    // After a screen the number can be right while another page lies open.
    if (turns == 0 && !ScreenMode) UpdatePages(currentPage);
    // Going from page 2 to 5 makes three turns, 0.1 seconds apart. Each passes false for clearing,
    // so that leafing does not use up its own way back.
    for (int turn = 0; turn < std::abs(turns); ++turn) {
        NextPage(turns < 0 ? -1 : 1, false, pageTurnSounds);
        co_await RealSeconds(PageTurnInterval);
    }
    // Armed only after the last turn, so the next turn by hand is the one that ends the way back.
    if (backEnabled) ClearBackPage = true;
    GoToPageTurning = false;
}

void InventoryBook::GotoPage(PageTypes targetPage, bool enableBack, bool pageTurnSounds) {
    // Screens are dereferenced unchecked, so a caller unsure whether this book has one asks
    // HasScreenFor first.
    if (targetPage == PageTypes::ComputerTerminal) return TurnScreenOn(*ScreenPage);
    if (targetPage == PageTypes::SecondComputerTerminal) return TurnScreenOn(*SecondScreenPage);
    // Takes in every type from TabletInterface onwards, so the order of PageTypes matters here and
    // in HasScreenFor.
    if (targetPage >= PageTypes::TabletInterface) {
        TurnScreenOn(*TabletPage);
        Tablet& tablet = *TabletPage->FindInChildren<Tablet>();
        tablet.OnShowTablet();
        if (targetPage == PageTypes::TabletInterfaceMods) tablet.GotoModifierSettings();
        return;
    }
    for (const InventoryPage* page : InventoryPages) {
        if (page->pageType == targetPage) return GotoPage(page->PageNumber(), enableBack, pageTurnSounds);
    }
    // An unknown page leads silently to the first one.
    GotoPage(0, enableBack, false);
    Log::Info("Page {} not found", EnumName(targetPage));
}

bool InventoryBook::HasScreenFor(PageTypes targetPage) const {
    if (targetPage == PageTypes::ComputerTerminal) return ScreenPage.Get() != nullptr;
    if (targetPage == PageTypes::SecondComputerTerminal) return SecondScreenPage.Get() != nullptr;
    if (targetPage >= PageTypes::TabletInterface) return TabletPage.Get() != nullptr;
    return true;
}

void InventoryBook::TurnScreenOn(InventoryPage& thisScreen) {
    // All go down first, so that no two screens are up together.
    LowerScreens();
    CurrentScreenpage = &thisScreen;
    ShowNotebook(false);
    thisScreen.Raise(true);
    if (&thisScreen == TabletPage || &thisScreen == SecondScreenPage) FitToWidth(thisScreen);
    ScreenMode = true;
    // A negative number from NumberPages. While ScreenMode is set NextPage refuses to turn, so it
    // is never used as an index there.
    currentPage = thisScreen.PageNumber();
    AllowAnnouncement(thisScreen.pageType == PageTypes::TabletInterface);
    if (&thisScreen != TabletPage) BoundCursors(BoundingBoxComputerScreen);
    thisScreen.showContent();
}

void InventoryBook::TurnOffScreens(bool ShowBook) {
    Controller::FullScreenComputerIsActive = false;
    OnTabletStateChanged.Emit(ShowBook);
    ShowNotebook(ShowBook);
    LowerScreens();
    CurrentScreenpage = nullptr;
    ScreenMode = false;
    // The second page, or 0 in a book with fewer than two. The paper pages are not changed here,
    // so another one may lie open until the next UpdatePages.
    currentPage = std::min(1, std::max(Count(InventoryPages) - 1, 0));
    AllowAnnouncement(true);
    RecalcBoundingBoxes();
}

void InventoryBook::LowerScreens() {
    for (InventoryPage* screen : {ScreenPage, SecondScreenPage, TabletPage}) {
        if (screen) screen->Raise(false);
    }
}

void InventoryBook::ShowNotebook(bool on) {
    bookAnimator->SetBool("On", on);
}

void InventoryBook::AllowAnnouncement(bool allowed) {
    if (Annoucement) Annoucement->AllowToShow(allowed);
}

void InventoryBook::PinToLeftEdge() {
    if (!UiCamera) return;
    const Vec3 position = GetObject().Position();
    // The edge is taken at the book's own depth, as the width in view can differ with distance.
    GetObject().SetPosition(Vec2(UiCamera->ViewAt(position.z).min.x + horizontalPosition, position.y));
    FitScreensToWidth();
    RecalcBoundingBoxes();
}

// The tablet and the computer are laid out for a wide screen, the tablet with room on its right for the notes that lie
// beside it, such as the match's unusual rules. On a squarer screen they would take more of the width, or run off it,
// so there they shrink to the share of the width that they have on a wide one, and keep their place in that share from
// the left edge.
void InventoryBook::FitScreensToWidth() {
    for (InventoryPage* screen : {TabletPage.Get(), SecondScreenPage.Get()})
        if (screen) FitToWidth(*screen);
}

void InventoryBook::FitToWidth(InventoryPage& screen) {
    if (!UiCamera) return;
    Object& page = screen.GetObject();
    // Keeps the authored places and scales, because each fit starts from them; starting from the
    // current ones would shrink the parts again at every call.
    std::vector<ScreenPart>& parts = screenParts[&screen];
    // Read afresh when the first part is gone or has another parent, as after the page's contents
    // were rebuilt.
    if (parts.empty() || !parts.front().part || parts.front().part->Parent().Get() != &page) {
        parts.clear();
        for (const Ref<Object>& part : page.Children())
            parts.push_back({part, part->LocalPosition(), part->LocalScale()});
    }
    constexpr float WideAspect = 16.0f / 9;
    // At 4:3 the share is 0.75; at 16:9 or wider it is 1, which puts the parts back as authored.
    const float share = std::min(1.0f, Screen::Aspect() / WideAspect);
    const float left = UiCamera->ViewAt(page.Position().z).min.x;
    for (const auto& [part, place, scale] : parts) {
        if (!part) continue;
        const float authored = page.LocalToWorld(place).x;
        // With the left edge at -8, a part authored at 0 belongs at -2 for a share of 0.75.
        // Dividing by the page's scale turns that world distance into the part's local units.
        const float shift = (left + (authored - left) * share - authored) / page.WorldScale().x;
        part->SetLocalPosition(place + Vec3(shift, 0, 0));
        part->SetLocalScale(Vec3(scale.x * share, scale.y * share, scale.z));
    }
}

Bounds InventoryBook::GetBoundsForCurrentAspect(const Bounds& originalBoundingBox) const {
    if (!UiCamera) return originalBoundingBox;
    const float height = 2 * UiCamera->HalfHeightAt(GetObject().Position().z - UiCamera->GetObject().Position().z);
    // For a view 9 units high, a 21:9 screen adds 5 units of width and a 4:3 screen takes 4 away.
    // Moving the centre by half of that keeps the left edge still, where the book is pinned.
    const Vec3 extra{height * (Screen::Aspect() - 16.0f / 9), 0, 0};
    return {originalBoundingBox.center + extra / 2.0f, originalBoundingBox.size + extra};
}

Bounds InventoryBook::InCursorUnits(const Bounds& box) const {
    const Bounds adapted = GetBoundsForCurrentAspect(box);
    // Cursors are children of the book, so the box is divided by its scale. The x scale serves for
    // every axis, which assumes an even scale other than zero.
    const float scale = GetObject().LocalScale().x;
    return {adapted.center / scale, adapted.size / scale};
}

void InventoryBook::BoundCursors(const Bounds& box) {
    for (PickCursor* cursor : Cursors()) cursor->SetBounds(InCursorUnits(box));
}

}  // namespace brambleton
