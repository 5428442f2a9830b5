/*
 * Slides the sidebar in and out, chooses its home page at start and, in a second small component,
 * fades an image's colour. Open and Close only switch the state; OnUpdate then runs one shared
 * clock up or down and places the container from it. Because both directions use that clock, a
 * reversal halfway continues from the time already reached.
 */
#include "game/tablet/screens/tablet_sidebar.h"

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/state/game_state.h"
#include "game/core/tween/property_tweeners.h"
#include "game/core/util/scene_manager_wrapper.h"
#include "game/cursors/pick_cursor.h"
#include "game/net/lobby_manager.h"
#include "game/tablet/screens/tablet_subdialog_controller.h"
#include "game/tablet/widgets/tablet_button.h"

namespace brambleton {

REGISTER_COMPONENT(TabletSidebar);
REGISTER_COMPONENT(TabletSimpleAnimator);

void TabletSidebar::Describe(Fields& fields) {
    fields.Optional("colorScheme", colorScheme);
    fields.Required("sidebarContainer", sidebarContainer);
    fields.Required("subdialogController", subdialogController);
    fields.Required("mainmenuHomePage", mainmenuHomePage);
    fields.Required("treehouseHomePage", treehouseHomePage);
    fields.Required("pauseHomePage", pauseHomePage);
    fields.Optional("hideForClients", hideForClients);
    fields.Optional("openCurve", openCurve);
    fields.Optional("closeCurve", closeCurve);
    fields.Optional("openCloseTime", openCloseTime);
    fields.Operation<&TabletSidebar::OnClickResumeGame>("OnClickResumeGame");
}

void TabletSidebar::OnCreate() {
    // The position set in the layout is taken as the closed one, so it has to be read before the
    // first slide moves the container. Progress 0 puts it there and progress 1 at the origin.
    startPos = Vec3(UiRect::Of(*sidebarContainer).AnchoredPosition(), 0);
    endPos = Vec3(0);
    const Ref<LobbyManager> session = LobbyManager::instance();
    // Without a lobby these elements stay visible; only a client in a lobby loses them.
    if (session && !session->IsHost()) {
        for (const Ref<Object>& element : hideForClients) {
            if (element) element->SetActive(false);
        }
    }
}

void TabletSidebar::OnStart() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    // No lobby or the main menu scene gives the main menu page. In a lobby, a level select
    // controller means the treehouse, and anything else the pause page.
    Object* home = !session || SceneManagerWrapper::IsInMainMenu() ? mainmenuHomePage.Get()
                   : session->CurrentLevelSelectController         ? treehouseHomePage.Get()
                                                                   : pauseHomePage.Get();
    subdialogController->ForceSubdialog(*home);
}

void TabletSidebar::Open() {
    // A call while already open or opening changes nothing, so repeated calls do not restart the
    // slide.
    if (currentState == AnimState::Closed || currentState == AnimState::Closing) currentState = AnimState::Opening;
}

void TabletSidebar::Close() {
    if (currentState == AnimState::Open || currentState == AnimState::Opening) currentState = AnimState::Closing;
}

void TabletSidebar::OnUpdate() {
    const Curve* curve = nullptr;
    if (currentState == AnimState::Opening) {
        animTime += Time::UnscaledDelta();
        if (animTime >= openCloseTime) {
            animTime = openCloseTime;
            currentState = AnimState::Open;
        }
        curve = &openCurve;
    } else if (currentState == AnimState::Closing) {
        // Closing runs the clock backwards, so closeCurve is read from its end to its start. With
        // an openCloseTime of 0.4 and the clock at 0.3, it is evaluated at 0.75 and on down to 0.
        animTime -= Time::UnscaledDelta();
        if (animTime <= 0) {
            animTime = 0;
            currentState = AnimState::Closed;
        }
        curve = &closeCurve;
    }
    // The frame that reaches either end still has its curve set, so the final position is written
    // once before the updates go idle.
    if (!curve) return;
    const float progress = curve->Evaluate(animTime / openCloseTime);
    UiRect::Of(*sidebarContainer).SetAnchoredPosition(Vec2(startPos + (endPos - startPos) * progress));
}

void TabletSidebar::ResetStyles() {
    // Inactive buttons are included so that pages not showing at the moment carry the right scheme
    // when they appear.
    for (const Ref<TabletButton>& button : FindAllInChildren<TabletButton>(Inactive::Include)) {
        button->SetScheme(colorScheme.Get());
        button->ResetStyles();
    }
}

void TabletSidebar::OnClickResumeGame(PickCursor& cursor) {
    const Ref<LobbyManager> session = LobbyManager::instance();
    // An online game only announces the end of this player's soft pause and leaves the Paused flag
    // alone. Otherwise the flag is cleared before the event, so listeners already see the game
    // running.
    if (session && session->IsInOnlineGame()) {
        GameEventManager::SendEvent(
            SoftPauseEvent{.SoftPaused = false, .PlayerNumber = cursor.networkNumber, .HostPausing = false});
    } else {
        GameState::GetInstance().Paused = false;
        GameEventManager::SendEvent(PauseEvent{.Paused = false, .PlayerNumber = cursor.networkNumber});
    }
}

void TabletSimpleAnimator::Describe(Fields& fields) {
    fields.Required("targetImage", targetImage);
}

void TabletSimpleAnimator::FadeColor(Color start, Color end, float seconds, Easings::Functions easing) {
    // A new fade takes the place of one still running.
    anim = ImageColorTweener(*targetImage, start, end, seconds, easing).PrimeAndAnimate();
}

void TabletSimpleAnimator::OnUpdate() {
    if (anim && !anim.Step()) anim = {};
}

}  // namespace brambleton
