/*
 * Shows a note of the active modifiers and rules that fades in, stays and fades out. Events and
 * the opening of the rules page both lead to `DoFadeInOut`, which refills the texts and replaces
 * the routine in `anim`; the update then steps that routine once a frame. `fadingStarted` is
 * shared between the two: it is set when a showing begins and cleared just before the fade-out,
 * and while it is set an open page can't start another showing.
 */
#include "game/hud/mods_display_controller.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/layout/anchors.h"
#include "engine/ui/ui_rect.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/stages/round_control.h"
#include "game/core/stages/treehouse_control.h"
#include "game/menus/book/inventory_book.h"
#include "game/net/lobby_manager.h"

namespace brambleton {
namespace {

constexpr float ShowFadeSeconds = 0.5f;
constexpr float StartStaySeconds = 5;
constexpr float TabletStaySeconds = 1;

// Slow at first: halfway through, the result is 0.125.
float CubicIn(float t) {
    return t * t * t;
}

float CubicOut(float t) {
    const float rest = 1 - t;
    return 1 - rest * rest * rest;
}

}  // namespace

REGISTER_COMPONENT(ModsDisplayController);

void ModsDisplayController::Describe(Fields& fields) {
    fields.Required("modCanvas", modCanvas);
    fields.Required("modCanvasGroup", modCanvasGroup);
    fields.Required("modListText", modListText);
    fields.Required("rulesHeaderText", rulesHeaderText);
    fields.Required("rulesListText", rulesListText);
    fields.Optional("container", container);
}

void ModsDisplayController::OnCreate() {
    GameEventManager::ChangeListener<ModifiersChangedEvent, StartPhaseEvent>(this, true);
    modCanvas->SetEnabled(false);
    modListText->SetText("");
    rulesListText->SetText("");
    rulesHeaderText->GetObject().SetActive(false);
}

void ModsDisplayController::OnDestroy() {
    GameEventManager::ChangeListener<ModifiersChangedEvent, StartPhaseEvent>(this, false);
}

void ModsDisplayController::handleEvent(const GameEvent& event) {
    if (const auto* start = event.As<StartPhaseEvent>()) {
        if (start->Phase == GamePhase::START) OnStartPhaseEnded();
    } else if (event.As<ModifiersChangedEvent>()) {
        DoFadeInOut(ShowFadeSeconds, StartStaySeconds, ShowFadeSeconds);
    }
}

// False when there is no lobby session, as well as when the session has no level select
// controller.
bool ModsDisplayController::InTreehouse() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    return session && session->CurrentLevelSelectController;
}

void ModsDisplayController::OnStartPhaseEnded() {
    if (Modifiers::GetInstance().AppliedAndNonDefault() || GameSettings::GetInstance().HaveNonDefaultRules()) {
        DoFadeInOut(ShowFadeSeconds, StartStaySeconds, ShowFadeSeconds);
    } else {
        modCanvas->SetEnabled(false);
    }
}

// True only when the book is visible, in screen mode, and turned to its tablet page. With neither
// a treehouse nor a round control there is no book, and the answer is false.
bool ModsDisplayController::TabletShown() const {
    // The book of the rules is the treehouse's own there, and the round controller's in a level.
    Ref<InventoryBook> book;
    if (const Ref<ITreehouseControl> treehouse = ITreehouseControl::Current()) {
        book = treehouse->RuleBook();
    } else if (const Ref<IRoundControl> control = IRoundControl::Current()) {
        book = control->InventoryBook();
    }
    return book && book->Visible && book->ScreenMode && book->TabletPage &&
           book->CurrentScreenpage.Get() == book->TabletPage.Get();
}

void ModsDisplayController::UpdateContainerAnchors() {
    if (!container) return;
    // Pinned to the foot of its side of the screen, the note grows upward however long the list: a corner that the
    // party box, the tablet and most goals leave free.
    const Vec2 foot(0.5f, 0);
    container->SetPivot(foot);
    container->SetAnchors({foot, foot});
    container->SetAnchoredPosition(Vec2(0));
}

// Replacing `anim` abandons any showing under way but leaves its opacity, from which the new one
// goes on. The first step is taken here, so the canvas is enabled at once and not at the next
// update.
void ModsDisplayController::DoFadeInOut(float fadeInTime, float stayTime, float fadeOutTime) {
    const bool treehouse = InTreehouse();
    modListText->SetText(Modifiers::GetInstance().GetCurrentModifierListString(treehouse));
    const std::string rules = GameSettings::GetInstance().GetRulesListString();
    rulesHeaderText->GetObject().SetActive(!rules.empty());
    rulesListText->GetObject().SetActive(!rules.empty());
    rulesListText->SetText(rules);
    fadingStarted = true;
    anim = FadeInOut(fadeInTime, stayTime, fadeOutTime);
    if (!anim.Step()) anim = {};
}

// All the timing uses unscaled time, so the note keeps its pace when game time is slowed or
// stopped.
Routine ModsDisplayController::FadeInOut(float fadeInTime, float stayTime, float fadeOutTime) {
    modCanvas->SetEnabled(true);
    UpdateContainerAnchors();
    if (modCanvasGroup->alpha < 1) {
        // A second change while it fades goes on from where it is, without a flash.
        const float from = modCanvasGroup->alpha;
        // The fade-in shrinks with the opacity still to gain: from 0.4, a fade of 0.5 s takes 0.3
        // s. At full opacity it is skipped.
        const float duration = (1 - from) * fadeInTime;
        for (float elapsed = 0; elapsed < duration; elapsed += Time::UnscaledDelta()) {
            modCanvasGroup->alpha = from + (1 - from) * CubicIn(elapsed / duration);
            co_await NextFrame();
        }
        modCanvasGroup->alpha = 1;
    }
    for (float stayed = 0; stayed < stayTime; stayed += Time::UnscaledDelta()) co_await NextFrame();
    while (TabletShown()) co_await NextFrame();
    // From here on, opening the page again starts a new showing, even in the middle of the
    // fade-out. Cleared any earlier, the flag would let an open page restart the note at every
    // update.
    fadingStarted = false;
    co_await NextFrame();
    for (float elapsed = 0; elapsed < fadeOutTime; elapsed += Time::UnscaledDelta()) {
        modCanvasGroup->alpha = 1 - CubicOut(elapsed / fadeOutTime);
        co_await NextFrame();
    }
    modCanvasGroup->alpha = 0;
    modCanvas->SetEnabled(false);
}

void ModsDisplayController::OnUpdate() {
    if (anim && !anim.Step()) anim = {};
    if (!TabletShown() || fadingStarted) return;
    const Modifiers& mods = Modifiers::GetInstance();
    // In the treehouse the modifiers alone decide, applied or not; elsewhere they must be applied,
    // or else some rule must differ from its default.
    const bool unusual = InTreehouse()
                             ? mods.IsNonDefault()
                             : mods.AppliedAndNonDefault() || GameSettings::GetInstance().HaveNonDefaultRules();
    if (unusual) DoFadeInOut(ShowFadeSeconds, TabletStaySeconds, ShowFadeSeconds);
}

// True through both fades, as the canvas is disabled only after the opacity has reached 0.
bool ModsDisplayController::Shown() const {
    return modCanvas->IsEnabled();
}

float ModsDisplayController::Opacity() const {
    return modCanvasGroup->alpha;
}

}  // namespace brambleton
