/*
 * Runs the book's tablet: which screen shows, where back and forward lead, and which widget a
 * cursor hovers or clicks. Cursors call in with clicks, turns and scroll. Clicks and hover share
 * one hit test, while turns go to the modal overlay or the current screen before the sidebar. Each
 * frame first syncs the tracked cursors with the book's, then updates hover, and in the late step
 * hands on the summed scroll and refreshes the clip rectangle. OnStart must have run before hits
 * or hover work, since it finds the canvas and the book.
 */
#include "game/tablet/tablet.h"

#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_rect.h"
#include "game/core/platform/platform_services.h"
#include "game/core/stages/treehouse_control.h"
#include "game/core/state/game_state.h"
#include "game/core/util/scene_manager_wrapper.h"
#include "game/cursors/pick_cursor.h"
#include "game/hud/chat_display.h"
#include "game/input/controller.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/net/lobby_manager.h"
#include "game/tablet/overlays/tablet_modal_overlay.h"
#include "game/tablet/overlays/tablet_preset_select_overlay.h"
#include "game/tablet/rules/tablet_rules_screen.h"
#include "game/tablet/screens/tablet_help_screen.h"
#include "game/tablet/screens/tablet_quit_screen.h"
#include "game/tablet/screens/tablet_screen.h"
#include "game/tablet/screens/tablet_sidebar.h"
#include "game/tablet/tablet_loaded_level_screen.h"
#include "game/tablet/widgets/tablet_styled_object.h"

namespace brambleton {

REGISTER_COMPONENT(Tablet);
REGISTER_COMPONENT(TabletClickableLayer);

// Required members are dereferenced below without a check, while optional ones are tested for null
// before each use. Moving a field from Required to Optional therefore means adding those tests.
void Tablet::Describe(Fields& fields) {
    fields.Optional("tabletScreens", tabletScreens);
    fields.Required("loadingScreen", loadingScreen);
    fields.Required("emptyScreen", emptyScreen);
    fields.Required("transitionTopLayer", transitionTopLayer);
    fields.Required("transitionBottomLayer", transitionBottomLayer);
    fields.Required("defaultScheme", defaultScheme);
    fields.Optional("contentMask", contentMask);
    fields.Optional("sidebarMask", sidebarMask);
    fields.Required("tabletSidebar", tabletSidebar);
    fields.Required("mainLayer", mainLayer);
    fields.Required("sidebarLayer", sidebarLayer);
    fields.Optional("modalLayer", modalLayer);
    fields.Optional("presetLayer", presetLayer);
    fields.Optional("rulesScreen", rulesScreen);
    fields.Required("quitScreen", quitScreen);
    fields.Optional("helpScreen", helpScreen);
    fields.Optional("modalOverlay", modalOverlay);
    fields.Optional("presetOverlay", presetOverlay);
    fields.Optional("PickableBlockClampRect", PickableBlockClampRect);
    fields.Optional("PickableBlockSpriteMaterial", PickableBlockSpriteMaterial);
    fields.Optional("UpblowerParticleMaterial", UpblowerParticleMaterial);
    fields.Optional("PickableBlockButtonsOverlay", PickableBlockButtonsOverlay);
    fields.Optional("modifiersContainer", modifiersContainer);
    fields.Optional("inGameModifiersContainer", inGameModifiersContainer);
    fields.Optional("hiddenOfflineElements", hiddenOfflineElements);
    fields.Optional("DisableOfflineElements", DisableOfflineElements);

    fields.Operation<&Tablet::GotoScreen>("GotoScreen");
    fields.Operation<&Tablet::OpenBurgerMenu>("OpenBurgerMenu");
    fields.Operation<&Tablet::OnBackMenu>("OnBackMenu");
    fields.Operation<&Tablet::OpenQuitMenu>("OpenQuitMenu");
    fields.Operation<&Tablet::OpenLegacyRuleScreen>("OpenLegacyRuleScreen");
    fields.Operation<&Tablet::OnSignInRequired>("OnSignInRequired");
}

void Tablet::OnCreate() {
    clickEventReceiver = this;
    // Both masks are switched on at run time, so content may leave them disabled.
    if (contentMask) contentMask->SetEnabled(true);
    if (sidebarMask) sidebarMask->SetEnabled(true);
    untrackedCursors.reserve(4);
}

void Tablet::OnDestroy() {
    // Whichever tablet goes, clicks wait for the next one to be created.
    clickEventReceiver = nullptr;
}

// Order matters here: screens get their back pointer and are hidden, styles are painted, and only
// then are disabled states applied, so that the painting cannot cover them.
void Tablet::OnStart() {
    if (modalOverlay) modalOverlay->GetObject().SetActive(false);
    for (const Ref<TabletScreen>& screen : tabletScreens) {
        screen->tablet = this;
        screen->GetObject().SetActive(false);
    }
    // Paint everything from its scheme once, so that content gives each colour in one place.
    ResetStyles();
    // Then show what content disabled; a disabled group has the last word over what lies in it.
    const auto elements = FindAllInChildren<TabletStyledObject>(Inactive::Include);
    // Two passes: single elements first, each with its own state, then the groups. The second pass
    // touches only groups that are disabled, so an enabled group leaves its elements as the first
    // pass set them.
    for (const Ref<TabletStyledObject>& element : elements) {
        if (!element.As<TabletDisableGroup>()) element->SetDisabled(element->Disabled());
    }
    for (const Ref<TabletStyledObject>& element : elements) {
        if (element.As<TabletDisableGroup>() && element->Disabled()) element->SetDisabled(true);
    }

    canvas = FindInChildren<Canvas>(Inactive::Include);
    if (canvas) canvas->camera = FindInParents<Camera>();
    book = FindInParents<InventoryBook>();
    if (rulesScreen) rulesScreen->Initialize();
    for (const Ref<LocalizedText>& text : FindAllInChildren<LocalizedText>(Inactive::Include)) text->Refresh();

    const Ref<LobbyManager> session = LobbyManager::instance();
    // Applies only when a session exists and is not online. Without any session these elements
    // stay as content and the passes above left them.
    if (session && !session->IsInOnlineGame()) {
        for (const Ref<Object>& element : hiddenOfflineElements) element->SetActive(false);
        for (const Ref<TabletStyledObject>& widget : DisableOfflineElements) widget->SetDisabled(true);
    }
    // With no session in the main menu, the page's back button is given no page to return to.
    if (!session && SceneManagerWrapper::IsInMainMenu()) {
        if (const Ref<InventoryPage> page = Find<InventoryPage>())
            page->ScreenBackButtonTarget = InventoryPage::PageTypes::nonePage;
    }
    if (session && session->CurrentGameController && modifiersContainer && inGameModifiersContainer)
        modifiersContainer->SetParent(inGameModifiersContainer.Get(), Keep::LocalPose);
}

// Showing and hiding

void Tablet::OnShowTablet() {
    Audio::Post("UI_UPad_Open", GetObject());
    // The flag is static, so a second tablet skips the intro and takes the other branch, starting
    // on the empty screen with the sidebar open. A tablet that already has a screen keeps it.
    if (!introShown) {
        introShown = true;
        loadingScreen->GetObject().SetActive(true);
        TransitionTo(*loadingScreen);
    } else if (!currentScreen) {
        TransitionTo(*emptyScreen);
        tabletSidebar->Open();
    }
    if (GameState::ChatSystem) GameState::ChatSystem->ShiftPosition();
    if (PickableBlockButtonsOverlay) PickableBlockButtonsOverlay->SetActive(true);
    OnTabletStateChanged.Emit(true);
}

void Tablet::OnHideTablet() {
    Audio::Post("UI_UPad_Close", GetObject());
    if (GameState::ChatSystem) GameState::ChatSystem->UnshiftPosition();
    ClearHoverEffects();
    // Hiding does not reset the screens at once: the routine backs out one step per frame, after
    // this method has returned.
    returningHome = StartRoutine(ReturnToHome());
    OnTabletStateChanged.Emit(false);
}

// Presses back with no cursor until OnPressBack returns false, which happens once no overlay or
// screen takes the press and the sidebar is open. For example, with a modal overlay over a screen
// that ignores back, frame one cancels the overlay, the next goes to the empty screen and opens
// the sidebar, and the one after can end the loop.
Routine Tablet::ReturnToHome() {
    while (OnPressBack(nullptr)) co_await NextFrame();
}

bool Tablet::CurrentlyShown() const {
    // The book is cached in OnStart, so the search through the parents covers calls that come
    // earlier.
    const InventoryBook* owner = book ? book.Get() : FindInParents<InventoryBook>().Get();
    return owner && owner->ScreenMode && owner->TabletPage && owner->CurrentScreenpage == owner->TabletPage &&
           &owner->TabletPage->GetObject() == &GetObject();
}

// Screens

void Tablet::TransitionTo(TabletScreen& screen) {
    // Going to the screen already shown does nothing, so its transition is not restarted.
    if (currentScreen.Get() == &screen) return;
    TabletScreen* previous = currentScreen.Get();
    if (previous) {
        previous->TransitionOut();
        // The outgoing screen moves to the top layer and the incoming one to the bottom layer.
        // LocalPose keeps each local placement across the change of parent, and the new screen is
        // then set to the layer's origin.
        previous->GetObject().SetParent(transitionTopLayer.Get(), Keep::LocalPose);
    }
    // Set before TransitionIn, so code run from there already sees the new screen as the current
    // one. The previous screen is null on the first transition.
    currentScreen = &screen;
    screen.GetObject().SetParent(transitionBottomLayer.Get(), Keep::LocalPose);
    UiRect::Of(screen.GetObject()).SetAnchoredPosition({0, 0});
    screen.TransitionIn(previous);
}

// A null screen, or the one already shown, plays no sound and makes no transition, but the sidebar
// closes in every case.
void Tablet::GotoScreen(TabletScreen* screen) {
    if (screen && screen != currentScreen.Get()) {
        Audio::Post("UI_UPad_To_Broadmenu", GetObject());
        TransitionTo(*screen);
    }
    tabletSidebar->Close();
}

void Tablet::OpenBurgerMenu(PickCursor*) {
    tabletSidebar->Open();
}

void Tablet::OpenQuitMenu(PickCursor&) {
    GotoScreen(quitScreen.Get());
    using Mode = TabletQuitScreen::DisplayMode;
    const Ref<LobbyManager> session = LobbyManager::instance();
    Mode mode = Mode::MainMenu;
    // Outside the main menu the tests run in order: a level select controller gives Treehouse even
    // for a host, then a host gets InGameHost. Everyone else, including a game without a session,
    // gets InGameClient.
    if (!SceneManagerWrapper::IsInMainMenu()) {
        mode = session && session->CurrentLevelSelectController ? Mode::Treehouse
               : session && session->IsHost()                   ? Mode::InGameHost
                                                                : Mode::InGameClient;
    }
    quitScreen->Initialize(mode);
}

void Tablet::OnSignInRequired() {
    if (!helpScreen) return;
    GotoScreen(helpScreen.Get());
    helpScreen->OnSignInRequired();
}

void Tablet::OpenLegacyRuleScreen(PickCursor*) {
    if (const Ref<ITreehouseControl> treehouse = ITreehouseControl::Last()) treehouse->OpenLegacyRulebook(true);
}

void Tablet::GotoModifierSettings() {
    if (!rulesScreen) return;
    GotoScreen(rulesScreen.Get());
    rulesScreen->EnterSubdialog(rulesScreen->modifierSettingsSubdialog.Get());
}

void Tablet::ResetStyles() {
    for (const Ref<TabletScreen>& screen : tabletScreens) {
        // A screen with a scheme of its own keeps it. The default must be set before the screen's
        // ResetStyles, which would otherwise run without a scheme.
        if (!screen->Scheme()) screen->SetScheme(defaultScheme.Get());
        screen->ResetStyles();
    }
    tabletSidebar->ResetStyles();
    if (modalOverlay) modalOverlay->ResetStyles();
}

// Navigation

bool Tablet::OnPressBack(PickCursor* cursor) {
    if (modalOverlay && modalOverlay->IsOpen()) {
        modalOverlay->OnCancel();
        return true;
    }
    if (currentScreen && currentScreen->OnPressBack(cursor)) return true;
    if (tabletSidebar->IsOpen()) {
        ClearHoverEffects();
        return false;
    }
    // Remembered so that a right turn can reopen it. The empty screen is stored as null, since
    // returning to it would only close the sidebar.
    lastBackedScreen = currentScreen == emptyScreen ? nullptr : currentScreen;
    Audio::Post("UI_UPad_Back_Broadmenu", GetObject());
    TransitionTo(*emptyScreen);
    tabletSidebar->Open();
    return true;
}

bool Tablet::OnRotateLeft(PickCursor& cursor) {
    if (currentScreen && currentScreen->OnRotateLeft(&cursor)) return true;
    // A mouse wheel turn that the screen did not take must not count as back, or scrolling past a
    // list would leave the screen.
    if (cursor.LastRotateWasMouseWheel()) return false;
    return OnPressBack(&cursor);
}

bool Tablet::OnRotateRight(PickCursor& cursor) {
    if (currentScreen && currentScreen->OnRotateRight(&cursor)) return true;
    // The counterpart of backing out by a left turn: it works only while the sidebar is open, and
    // GotoScreen closes the sidebar again.
    if (!cursor.LastRotateWasMouseWheel() && tabletSidebar->IsOpen() && lastBackedScreen) {
        GotoScreen(lastBackedScreen.Get());
        return true;
    }
    return false;
}

void Tablet::AccumulateCursorScroll(PickCursor& cursor, Vec2 amount) {
    // Adds to what the cursor has already given this frame. At a frame time of 0.02 s, an amount
    // of 10 adds 0.2.
    scrollImpulses[&cursor] += Time::UnscaledDelta() * amount;
}

void Tablet::ApplyScrolling() {
    Vec2 sum(0);
    for (const auto& [cursor, impulse] : scrollImpulses) sum += impulse;
    scrollImpulses.clear();
    if (sum != Vec2(0) && currentScreen) currentScreen->OnCursorScroll(sum);
}

void Tablet::ActivateInputField(PickCursor& cursor, TextField& field, const std::string&,
                                std::function<void(const std::string&)> onEndEdit) {
    Controller::LockInputField(field, std::move(onEndEdit), true);
    IPlatformServices::Get().OpenVirtualKeyboard(&cursor, 0, 0, 10, 10);
}

// Clicks

bool Tablet::PropagateClick(PickCursor& cursor) {
    return clickEventReceiver && clickEventReceiver->OnClick(cursor);
}

Ref<TabletClickable> Tablet::ClickableOn(const Object& target) {
    // The hit is often a label or image inside a widget, so the search goes on through the parents
    // when the object has none itself.
    if (const Ref<TabletClickable> own = target.Find<TabletClickable>()) return own;
    return target.FindInParents<TabletClickable>();
}

bool Tablet::OnClick(PickCursor& cursor) {
    const Ref<Object> target = GetTopPointedObject(cursor);
    // While a text field holds the input, a click on that field is consumed, and a click on
    // nothing releases it. A click on another element keeps the lock and goes on to that element's
    // widget.
    if (Controller::InputFieldIsActive()) {
        const Ref<TextField> field = target ? target->Find<TextField>() : nullptr;
        if (field && field.Get() == Controller::LockedInputField()) return true;
        if (!target) Controller::UnlockInputField();
    }
    if (!target) return false;
    const Ref<TabletClickable> widget = ClickableOn(*target);
    // A disabled widget does not take the click, and false tells the caller so.
    if (!widget || widget->Disabled() || !widget->Interactable()) return false;
    widget->OnAccept(cursor);
    return true;
}

// Hover

bool Tablet::IsActiveLayer(const TabletClickableLayer& layer) const {
    // The preset and modal layers follow their own overlays, and the other two swap with the
    // sidebar. An optional layer that is unset matches nothing, because the address of a layer is
    // never null.
    if (&layer == presetLayer.Get()) return presetOverlay && presetOverlay->IsOpen();
    if (&layer == modalLayer.Get()) return modalOverlay && modalOverlay->IsOpen();
    return tabletSidebar->IsOpen() ? &layer == sidebarLayer.Get() : &layer == mainLayer.Get();
}

Ref<Object> Tablet::GetTopPointedObject(const PickCursor& cursor) const {
    if (!canvas || !cursor.cursorPoint) return nullptr;
    const Camera* camera = canvas->ViewingCamera();
    if (!camera) return nullptr;
    // The cursor lives in the world, so its point is projected through the camera that views the
    // canvas before the hit test.
    const Vec2 screenPoint(camera->WorldToScreen(cursor.cursorPoint->Position()));
    const Ref<Graphic> hit = Canvas::TopmostAt(screenPoint);
    if (!hit) return nullptr;
    Object& object = hit->GetObject();
    Ref<TabletClickableLayer> layer = object.Find<TabletClickableLayer>();
    if (!layer) layer = object.FindInParents<TabletClickableLayer>();
    // Only the topmost graphic is considered. If it lies on an inactive layer, or on none, the
    // result is null and nothing beneath it is tried.
    if (!layer || !IsActiveLayer(*layer)) return nullptr;
    return &object;
}

int Tablet::HoverCount(const Object& target) const {
    const int* count = hoverCounts.find(const_cast<Object*>(&target));
    return count ? *count : 0;
}

void Tablet::OnUpdate() {
    TrackCursors();
    // Cursors are tracked even while the book is not visible, so those that leave are still
    // dropped. Only the hover test waits for the book.
    if (book && book->Visible) UpdateHoverEffects();
}

void Tablet::OnLateUpdate() {
    ApplyScrolling();
    RefreshPickableBlockClipRect();
}

void Tablet::TrackCursors() {
    if (!book) return;
    const std::vector<Ref<PickCursor>> present = book->Cursors();
    for (const Ref<PickCursor>& cursor : present) {
        if (cursor && !trackedCursors.contains(cursor)) trackedCursors[cursor] = {};
    }
    // Departed cursors are collected first and erased afterwards, because erasing would disturb
    // the loop over the same map.
    untrackedCursors.clear();
    for (const auto& [cursor, info] : trackedCursors) {
        if (!cursor || !Contains(present, cursor)) untrackedCursors.push_back(cursor);
    }
    for (const Ref<PickCursor>& gone : untrackedCursors) {
        // The count must be given back before the entry goes, or the target would stay hovered
        // with no cursor on it.
        if (const Ref<Object> target = trackedCursors.find(gone)->lastHoverTarget) ForgetHover(gone.Get(), *target);
        trackedCursors.erase(gone);
    }
}

void Tablet::ForgetHover(PickCursor* cursor, Object& target) {
    if (const Ref<TabletClickable> widget = ClickableOn(target); widget && cursor) widget->RemoveTrackedCursor(*cursor);
    // The entry stays at zero. UpdateHoverEffects removes it later and sends OnCursorOut then.
    if (int* count = hoverCounts.find(&target)) --*count;
}

// Counts cursors per hit object, so that a widget hears OnCursorOver when the first arrives and
// OnCursorOut when the last has left. Counts change in the first loop and zeros are swept only
// after it. If one cursor leaves an object and another enters it in the same frame, its count goes
// from 1 to 0 to 1 and neither call is made.
void Tablet::UpdateHoverEffects() {
    for (auto& [cursor, info] : trackedCursors) {
        // A disabled cursor that is still in the book keeps its last target and its share of the
        // count.
        if (!cursor || !cursor->Enabled()) continue;
        const Ref<Object> target = GetTopPointedObject(*cursor);
        if (target == info.lastHoverTarget) continue;
        if (target) {
            const Ref<TabletClickable> widget = ClickableOn(*target);
            if (widget) widget->AddTrackedCursor(*cursor);
            if (int* count = hoverCounts.find(target)) {
                ++*count;
            } else {
                hoverCounts[target] = 1;
                if (widget) widget->OnCursorOver();
            }
        }
        if (info.lastHoverTarget) ForgetHover(cursor.Get(), *info.lastHoverTarget);
        info.lastHoverTarget = target;
    }

    objectsToDelete.clear();
    for (const auto& [target, count] : hoverCounts) {
        if (count <= 0) objectsToDelete.push_back(target);
    }
    for (const Ref<Object>& target : objectsToDelete) {
        // A null target has no widget to tell, but its entry is erased all the same.
        if (target) {
            if (const Ref<TabletClickable> widget = ClickableOn(*target)) widget->OnCursorOut();
        }
        hoverCounts.erase(target);
    }
}

void Tablet::ClearHoverEffects() {
    for (const auto& [target, count] : hoverCounts) {
        if (!target) continue;
        if (const Ref<TabletClickable> widget = ClickableOn(*target)) widget->OnCursorOut();
    }
    hoverCounts.clear();
    // Forgetting the cursors along with the counts keeps the two in step. TrackCursors adds them
    // again without a last target, so hover starts afresh and no count is decremented twice.
    trackedCursors.clear();
}

// The clip rectangle of piece sprites

Vec4 Tablet::GetScreenSpaceRect(const Object& object) {
    const UiRect& rect = UiRect::Of(const_cast<Object&>(object));
    const Vec3 scale = object.WorldScale();
    const Vec3 position = object.Position();
    const float width = rect.Width() * scale.x;
    const float height = rect.Height() * scale.y;
    const Vec2 pivot = rect.Pivot();
    // The pivot counts from the far side, so the rectangles that feed this are authored with centre pivots.
    const float left = position.x - width * (1 - pivot.x);
    const float bottom = position.y - height * (1 - pivot.y);
    return {left, bottom, left + width, bottom + height};
}

Vec4 Tablet::IntersectRects(Vec4 a, Vec4 b) {
    // For example, {0, 0, 10, 5} and {2, 1, 12, 4} give {2, 0, 10, 5}. Rectangles that lie apart
    // across come out with left greater than right.
    return {std::max(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z), std::max(a.w, b.w)};
}

void Tablet::RefreshPickableBlockClipRect() {
    // Runs every late update, so the clip follows the tablet as it moves. Both rectangles are
    // optional in content, and without either one the materials keep the clip they have.
    if (!contentMask || !PickableBlockClampRect) return;
    const Vec4 combined =
        IntersectRects(GetScreenSpaceRect(contentMask->GetObject()), GetScreenSpaceRect(*PickableBlockClampRect));
    const Rect clip{{combined.x, combined.y}, {combined.z, combined.w}};
    for (const std::string& name : {PickableBlockSpriteMaterial, UpblowerParticleMaterial}) {
        // An empty name means that content set no such material, so it is passed over.
        if (!name.empty()) Material::Named(name)->clip = clip;
    }
}

}  // namespace brambleton
