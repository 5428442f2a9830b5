/*
 * Plays a timed sequence as a coroutine that the screen steps itself. The end of the transition in
 * stores the routine in anim, and OnUpdate advances it once per frame until it finishes.
 */
#include "game/tablet/screens/tablet_loading_screen.h"

#include "engine/audio/audio.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "game/tablet/screens/tablet_sidebar.h"
#include "game/tablet/tablet.h"

namespace brambleton {

REGISTER_COMPONENT(TabletLoadingScreen);

namespace {

constexpr float PauseSeconds = 0.5f;
constexpr float FillSeconds = 0.3f;
constexpr float FadeSeconds = 0.2f;

}  // namespace

void TabletLoadingScreen::Describe(Fields& fields) {
    TabletScreen::Describe(fields);
    fields.Required("logoCanvasGroup", logoCanvasGroup);
    fields.Required("loadFillImage", loadFillImage);
}

void TabletLoadingScreen::OnTransitionInBegin() {
    Audio::Post("UI_UPad_Loading_Start", GetObject());
}

void TabletLoadingScreen::OnTransitionInEnd() {
    anim = Load();
}

void TabletLoadingScreen::OnUpdate() {
    TabletScreen::OnUpdate();
    // A finished routine is dropped, so later frames do not step it again.
    if (anim && !anim.Step()) anim = {};
}

Routine TabletLoadingScreen::Load() {
    // Unscaled time keeps the sequence independent of the game's time scale.
    for (float waited = 0; waited < PauseSeconds;) {
        co_await NextFrame();
        waited += Time::UnscaledDelta();
    }
    for (float elapsed = 0; elapsed < FillSeconds; elapsed += Time::UnscaledDelta()) {
        loadFillImage->fillAmount = Clamp01(elapsed / FillSeconds);
        co_await NextFrame();
    }
    // The loop ends without drawing its last value: at 0.15 of 0.3 seconds the bar shows 0.5, but
    // full needs this line. The alpha below is finished likewise.
    loadFillImage->fillAmount = 1;
    for (float elapsed = 0; elapsed < FadeSeconds; elapsed += Time::UnscaledDelta()) {
        logoCanvasGroup->alpha = Clamp01(1 - elapsed / FadeSeconds);
        co_await NextFrame();
    }
    logoCanvasGroup->alpha = 0;
    if (const Ref<Tablet> owner = FindInParents<Tablet>()) {
        owner->TransitionTo(*owner->EmptyScreen());
        owner->OpenBurgerMenu(nullptr);
    }
}

}  // namespace brambleton
