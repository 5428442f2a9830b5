#pragma once

#include <map>

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "engine/scene/signal.h"
#include "game/core/events/game_event.h"
#include "game/core/types/animals.h"
#include "game/menus/book/page_types.h"

namespace brambleton {

class Animator;
class Camera;
class Controller;
class InventoryPage;
class MainMenuAnnouncement;
class PickCursor;
struct PlayerInGameRuleEvent;
struct PlayerInventoryEvent;

/// The notebook of menu pages, under the UI camera. Each player who opens it gets a cursor, and it closes when the
/// last one has left. In place of its paper pages it can show a screen, such as the tablet.
///
/// The pages below `OptionPageNumber` are for play and the rest for the pause: turning by hand stays within the one
/// range. Player numbers are network numbers unless they say otherwise.
class InventoryBook : public Component, public IGameEventListener {
public:
    /// True when it opens, false when it closes.
    static inline Signal<bool> OnTabletStateChanged;

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void Show(bool OpenSound);
    void Hide();

    /// Sends every player out.
    void ForceClose();

    // Cursors. A new one is hidden until `ShowCursor`.

    /// Empty for a local number that is no seat.
    Ref<PickCursor> AddPlayer(int localPlayerNumber, int networkPlayerNumber, Controller* input, Animals animal);

    /// For a controller that has no local player yet; it gets one.
    Ref<PickCursor> AddMainMenuPlayer(int playerNumber, int networkNumber, Controller& input, Animals animal);
    void RemovePlayer(int networkPlayerNumber, Controller* input);
    void ShowCursor(int PlayerNumber);
    Ref<PickCursor> GetCursor(int PlayerNumber) const;
    std::vector<Ref<PickCursor>> Cursors() const;
    int ActiveCursors() const;

    /// Whether anyone is picking.
    bool inInventory() const;

    // Pages

    const std::vector<Ref<InventoryPage>>& Pages() const { return InventoryPages; }
    void NextPage(int pageDifference, bool allowClearBackPage, bool pageTurnSound);
    void PreviousPage(bool allowClearBackPage, bool pageTurnSounds) {
        NextPage(-1, allowClearBackPage, pageTurnSounds);
    }

    /// Leafs there page by page. With `enableBack` the back action then leads to the present page.
    void GotoPage(int targetPageNumber, bool enableBack, bool pageTurnSounds);
    void GotoPage(PageTypes targetPage, bool enableBack, bool pageTurnSounds);

    /// Whether a screen of that type is in this book; other types of page always have one to go to.
    bool HasScreenFor(PageTypes targetPage) const;

    void TurnScreenOn(InventoryPage& thisScreen);
    void TurnOffScreens(bool ShowBook);

    Ref<Camera> UiCamera;
    int currentPage = 0;  ///< Below 0 for a screen.
    int backPage = 0;
    int OptionPageNumber = 0;
    bool Visible = false;
    bool backEnabled = false;
    bool MainMenuBook = false;
    bool ShowingOnHost = false;  ///< What is changed in it counts for everyone.
    bool ScreenMode = false;
    bool FrozenOnPage = false;        ///< It neither turns nor closes.
    bool FrozenWhileOpening = false;  ///< The press that paused must not also resume.

    Ref<InventoryPage> CurrentScreenpage;
    Ref<InventoryPage> ScreenPage;
    Ref<InventoryPage> SecondScreenPage;
    Ref<InventoryPage> TabletPage;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void DropUnwantedPages();
    void NumberPages(bool hasTitlePage);
    void UpdatePages(int newPage);
    Routine GotoPageRoutine(int targetPageNumber, bool pageTurnSounds);
    void LowerScreens();
    void ShowNotebook(bool on);
    void AllowAnnouncement(bool allowed);

    Ref<PickCursor> SeatCursor(int reusedNumber, int localNumber, int networkNumber, int place, Animals animal);
    void OnPlayerInventory(const PlayerInventoryEvent& event);
    void OnPlayerInGameRule(const PlayerInGameRuleEvent& event);
    void CountIn(int playerNumber);
    void onPauseEvent(bool pause, int playerNumber);
    Routine unfreezeOpeningNextFrame();

    void PinToLeftEdge();
    void FitScreensToWidth();
    void FitToWidth(InventoryPage& screen);
    void RecalcBoundingBoxes() { BoundCursors(BoundingBox); }
    void BoundCursors(const Bounds& box);
    Bounds InCursorUnits(const Bounds& box) const;
    Bounds GetBoundsForCurrentAspect(const Bounds& originalBoundingBox) const;

    Ref<Object> pageHolder;
    Ref<Animator> bookAnimator;
    Ref<MainMenuAnnouncement> Annoucement;
    Template<PickCursor> pickCursorTemplate;
    std::array<Ref<Object>, 4> cursorSpawnLocation;
    Bounds BoundingBox;  ///< Where the cursors may go on a 16:9 screen; likewise the next.
    Bounds BoundingBoxComputerScreen;
    float horizontalPosition = 0;  ///< From the left edge of the screen.
    int startNumberingAt = 1;
    bool DynamicOptionPageNumber = false;  ///< The range for play is as long as there are pages of pieces.

    std::vector<Ref<InventoryPage>> InventoryPages;
    std::vector<Ref<PickCursor>> cursors;
    IVec2 lastScreenSize;

    /// A part of the tablet's or the computer's page as it was authored, for the wide screen.
    struct ScreenPart {
        Ref<Object> part;
        Vec3 place, scale;
    };
    std::map<Ref<InventoryPage>, std::vector<ScreenPart>> screenParts;
    int cursorCounter = 0;  ///< The players inside.
    int lastCurrentPage = 0;
    int PrepausePage = 0;
    bool PauseMode = false;
    bool ClearBackPage = false;
    bool GoToPageTurning = false;
};

}  // namespace brambleton
