/*
 * Decides when the on-screen controls and the start button are offered, from scene changes and
 * from the tablet, the book and the scoreboards opening and closing. Tablet and scoreboard can
 * overlap, so each handler leaves the controls alone while the other's flag is set and only
 * records its own state.
 */
#include "game/platform/boot/touch_controls_switcher.h"

#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "game/hud/scoreboards/base_scoreboard.h"
#include "game/input/touch/touch_manager.h"
#include "game/menus/book/inventory_book.h"
#include "game/tablet/tablet.h"

namespace brambleton {
namespace {

bool IsInMenus() {
    return Scene::Name() == "Init" || Scene::Name() == "MainMenu";
}

bool IsTouchReady(std::string_view caller) {
    if (!TouchManager::Exists()) Log::Debug("[ParsleyManager][{}] Touch manager is not ready.", caller);
    return TouchManager::Exists();
}

/// A player who uses touch is given what is asked for here, and any other nothing.
void Offer(bool controls, bool startButton) {
    const bool touch = TouchManager::MainPlayerUsesTouch();
    TouchManager::ForceShowStartButton(startButton && touch);
    TouchManager::SetControlsEnabled(controls && touch);
}

}  // namespace

void TouchControlsSwitcher::Subscribe() {
    Tablet::OnTabletStateChanged.Connect(*this, [this](bool open) { OnTabletStateChanged(open); });
    InventoryBook::OnTabletStateChanged.Connect(*this, [this](bool open) { OnTabletStateChanged(open); });
    BaseScoreboard::OnTabletStateChanged.Connect(*this, [this](bool open) { OnScoreboardStateChange(open); });
}

void TouchControlsSwitcher::OnActiveSceneChange() {
    if (!IsTouchReady("OnActiveSceneChange")) return;
    // The start button is no longer forced after a scene change; the next tablet or scoreboard
    // event may force it again.
    Offer(!IsInMenus() && Scene::Name() != "Boot", false);
    TouchManager::SetShowRotationButtonLayout(false);
}

// If a scoreboard opens over the tablet and the tablet then closes, only the flag changes here.
// The controls come back when the scoreboard closes and finds `tabletIsActive` false.
void TouchControlsSwitcher::OnTabletStateChanged(bool open) {
    if (!scoreboardIsActive) {
        if (!IsTouchReady("OnTabletStateChanged")) return;
        if (IsInMenus()) return Offer(false, false);
        Offer(!open, true);
    }
    tabletIsActive = open;
}

void TouchControlsSwitcher::OnScoreboardStateChange(bool open) {
    if (!tabletIsActive) {
        if (!IsTouchReady("OnScoreboardStateChanged")) return;
        Offer(!open, true);
    }
    scoreboardIsActive = open;
}

}  // namespace brambleton
