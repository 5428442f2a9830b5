/*
 * Moves a page in and out with routines that OnUpdate steps once per frame. A leaving page fades
 * to zero alpha and then deactivates itself, while an arriving page is active at full alpha at
 * once and merely waits for the other's transitioning flag to drop. Both directions share one
 * routine slot, so starting a transition replaces the one in progress.
 */
#include "game/tablet/screens/tablet_screen.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "game/cursors/pick_cursor.h"
#include "game/tablet/overlays/tablet_modal_overlay.h"
#include "game/tablet/tablet.h"

namespace brambleton {

REGISTER_COMPONENT(TabletScreen);

namespace {

constexpr float FadeOutSeconds = 0.5f;

}  // namespace

void TabletScreen::Describe(Fields& fields) {
    TabletStyledObject::Describe(fields);
    fields.Optional("canvasGroup", canvasGroup);
    fields.Operation<&TabletScreen::OnClickBurger>("OnClickBurger");
}

void TabletScreen::ResetStyles() {
    if (const Ref<UiImage> own = Find<UiImage>(); own && colorScheme) own->color = colorScheme->bgColor;
    ResetStylesBelow();
}

void TabletScreen::TransitionOut() {
    OnTransitionOutBegin();
    transitioning = true;
    transitionAnim = FadeOut();
}

void TabletScreen::TransitionIn(TabletScreen* previous) {
    GetObject().SetActive(true);
    if (canvasGroup) canvasGroup->alpha = 1;
    OnTransitionInBegin();
    transitioning = true;
    transitionAnim = WaitForPrevious(this, previous);
}

void TabletScreen::OnUpdate() {
    if (transitionAnim && !transitionAnim.Step()) transitionAnim = {};
}

void TabletScreen::OnClickBurger(PickCursor* cursor) {
    if (tablet) tablet->OpenBurgerMenu(cursor);
}

void TabletScreen::OpenModalOverlay(TabletRule rule) {
    if (!tablet || !tablet->modalOverlay) return;
    tablet->modalOverlay->Initialize(rule, [self = Ref<TabletScreen>(this)] {
        if (self) self->OnModalOverlayClosed();
    });
}

Routine TabletScreen::FadeOut() {
    float time = 0;
    for (bool first = true;; first = false) {
        if (!first && time >= FadeOutSeconds) break;
        time += Time::UnscaledDelta();
        // With frames of 0.25 s the alpha goes to 0.5, then 0, and the third pass leaves the loop.
        // Unscaled time keeps the fade independent of the game's time scale.
        if (canvasGroup) canvasGroup->alpha = Clamp01(1 - time / FadeOutSeconds);
        co_await NextFrame();
    }
    if (canvasGroup) canvasGroup->alpha = 0;
    // Dropping the flag is what releases a page held in WaitForPrevious.
    transitioning = false;
    OnTransitionOutEnd();
    GetObject().SetActive(false);
}

Routine TabletScreen::WaitForPrevious(Ref<TabletScreen> self, Ref<TabletScreen> previous) {
    while (previous && previous->transitioning) co_await NextFrame();
    // The arriving page may have been destroyed during the wait.
    if (!self) co_return;
    self->transitioning = false;
    self->OnTransitionInEnd();
}

}  // namespace brambleton
