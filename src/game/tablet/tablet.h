#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/objects/component.h"
#include "engine/scene/signal.h"
#include "engine/system/containers.h"

namespace brambleton {

class Canvas;
class InventoryBook;
class PickCursor;
class RectMask;
class TabletClickable;
class TabletColorScheme;
class TabletHelpScreen;
class TabletModalOverlay;
class TabletPresetSelectOverlay;
class TabletQuitScreen;
class TabletRulesScreen;
class TabletScreen;
class TabletSidebar;
class TabletStyledObject;
class TextField;

/// Marks one of the tablet's four layers of clickable elements; only one of them takes hits at a time.
class TabletClickableLayer : public Component {};

/// The in-world tablet, a page of the book that every player's cursor can use at once.
///
/// It never reads input: the cursors call it, and it calls the one widget under a cursor, the top-most that the UI hit
/// test finds. Transparent images count. A hit on a layer that is not the active one is no hit: an open overlay hides
/// all below it, and the screen is dead while the sidebar is open.
class Tablet : public Component {
public:
    /// What the tablet remembers of a cursor between frames.
    struct CursorInfo {
        Ref<Object> lastHoverTarget;
    };

    /// True when it is shown, false when it is hidden.
    static inline Signal<bool> OnTabletStateChanged;

    void Describe(Fields& fields) override;

    /// The tablet that was created last serves the clicks, until any tablet is destroyed. Tells whether it took it.
    static bool PropagateClick(PickCursor& cursor);

    /// The loading intro plays at the first opening of the run's first tablet only, so it belongs to the program, not
    /// to a tablet or a scene. This has it play at the next opening again, as for a program that has just started.
    static void PlayIntroAtNextOpening() { introShown = false; }
    bool OnClick(PickCursor& cursor);

    /// The cursor may be null. False leaves back to the cursor.
    bool OnPressBack(PickCursor* cursor);
    bool OnPressBack(PickCursor& cursor) { return OnPressBack(&cursor); }
    void OnBackMenu(PickCursor* cursor) { OnPressBack(cursor); }
    bool OnRotateLeft(PickCursor& cursor);
    bool OnRotateRight(PickCursor& cursor);

    /// The tablet multiplies the amount by the frame time, and hands the sum of all cursors to the screen.
    void AccumulateCursorScroll(PickCursor& cursor, Vec2 amount);

    void OnShowTablet();
    void OnHideTablet();
    void TransitionTo(TabletScreen& screen);
    void GotoScreen(TabletScreen* screen);
    void OpenBurgerMenu(PickCursor* cursor);
    void OpenQuitMenu(PickCursor& cursor);
    void OnSignInRequired();
    void OpenLegacyRuleScreen(PickCursor* cursor);
    void GotoModifierSettings();
    void ResetStyles();

    static void ActivateInputField(PickCursor& cursor, TextField& field, const std::string& imePromptText,
                                   std::function<void(const std::string&)> onEndEdit);

    /// Whether its book is in screen mode with this tablet's page up.
    bool CurrentlyShown() const;

    Ref<Object> GetTopPointedObject(const PickCursor& cursor) const;

    /// Left, bottom, right and top in the world.
    static Vec4 GetScreenSpaceRect(const Object& rect);

    /// Across, the overlap of the two; up, the span of both.
    static Vec4 IntersectRects(Vec4 a, Vec4 b);
    void RefreshPickableBlockClipRect();

    TabletScreen* CurrentScreen() const { return currentScreen.Get(); }
    TabletScreen* EmptyScreen() const { return emptyScreen.Get(); }
    TabletScreen* LastBackedScreen() const { return lastBackedScreen.Get(); }
    TabletSidebar& Sidebar() const { return *tabletSidebar; }
    int HoverCount(const Object& target) const;

    Ref<TabletModalOverlay> modalOverlay;
    Ref<TabletPresetSelectOverlay> presetOverlay;
    Ref<Object> modifiersContainer;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    void TrackCursors();
    void UpdateHoverEffects();
    void ForgetHover(PickCursor* cursor, Object& target);
    void ClearHoverEffects();
    void ApplyScrolling();
    bool IsActiveLayer(const TabletClickableLayer& layer) const;
    Routine ReturnToHome();

    static Ref<TabletClickable> ClickableOn(const Object& target);

    static inline Ref<Tablet> clickEventReceiver;
    static inline bool introShown = false;

    std::vector<Ref<TabletScreen>> tabletScreens;
    Ref<TabletScreen> loadingScreen;
    Ref<TabletScreen> emptyScreen;
    Ref<TabletScreen> currentScreen;
    Ref<Object> transitionTopLayer;
    Ref<Object> transitionBottomLayer;
    Ref<TabletColorScheme> defaultScheme;
    Ref<RectMask> contentMask;
    Ref<RectMask> sidebarMask;
    Ref<TabletSidebar> tabletSidebar;
    Ref<TabletClickableLayer> mainLayer;
    Ref<TabletClickableLayer> sidebarLayer;
    Ref<TabletClickableLayer> modalLayer;
    Ref<TabletClickableLayer> presetLayer;
    Ref<TabletRulesScreen> rulesScreen;
    Ref<TabletQuitScreen> quitScreen;
    Ref<TabletHelpScreen> helpScreen;
    Ref<Object> PickableBlockClampRect;
    std::string PickableBlockSpriteMaterial;
    std::string UpblowerParticleMaterial;
    Ref<Object> PickableBlockButtonsOverlay;
    Ref<TabletScreen> lastBackedScreen;
    Ref<Object> inGameModifiersContainer;
    std::vector<Ref<Object>> hiddenOfflineElements;
    std::vector<Ref<TabletStyledObject>> DisableOfflineElements;

    Ref<Canvas> canvas;
    Ref<InventoryBook> book;
    OrderedMap<Ref<PickCursor>, CursorInfo> trackedCursors;
    OrderedMap<Ref<Object>, int> hoverCounts;
    OrderedMap<Ref<PickCursor>, Vec2> scrollImpulses;
    std::vector<Ref<PickCursor>> untrackedCursors;
    std::vector<Ref<Object>> objectsToDelete;
    RoutineHandle returningHome;
};

}  // namespace brambleton
