/*
 * Moves between the child pages of one object by sliding the old page out while the new one comes
 * in. The left and right transition calls post a sound and then meet in TransitionTo, which
 * updates the stack and the current page at once and leaves the movement to the Slide coroutine.
 * OnUpdate steps that coroutine every frame. CurrentSubdialog therefore names the new page while
 * both pages are still moving.
 */
#include "game/tablet/screens/tablet_subdialog_controller.h"

#include "engine/audio/audio.h"
#include "engine/system/log.h"
#include "engine/ui/ui_rect.h"
#include "game/cursors/pick_cursor.h"

namespace brambleton {

REGISTER_COMPONENT(TabletSubdialogController);

void TabletSubdialogController::Describe(Fields& fields) {
    fields.Optional("transitionTime", transitionTime);
    fields.Optional("transitionCurve", transitionCurve);
    fields.Optional("startingSubdialog", startingSubdialog);
    fields.Optional("SubmenuAudio", SubmenuAudio);
    fields.Operation<&TabletSubdialogController::OpenSubdialog>("OpenSubdialog");
    fields.Operation<&TabletSubdialogController::Back>("Back");
}

void TabletSubdialogController::OnCreate() {
    // The starting page, if set, becomes the bottom of the stack. With none set, the comparison
    // below switches every child off until a page is asked for.
    if (startingSubdialog) currentSubdialog = startingSubdialog;
    if (currentSubdialog) subdialogStack.push_back(currentSubdialog);
    for (const Ref<Object>& child : GetObject().Children()) child->SetActive(child == currentSubdialog);
}

void TabletSubdialogController::OnUpdate() {
    // Dropping the finished routine is what makes IsAnimating false again.
    if (anim && !anim.Step()) anim = {};
}

void TabletSubdialogController::PostSound(TabletScreen::TransitionSound sound, TransitionDirection direction) const {
    switch (sound) {
        case TabletScreen::TransitionSound::Modal: Audio::Post("UI_UPad_Modal_To_Modal", GetObject()); break;
        case TabletScreen::TransitionSound::Submenu:
            // The flag silences submenu sounds only; the modal sound is posted regardless.
            if (SubmenuAudio)
                Audio::Post(direction == TransitionDirection::Left ? "UI_UPad_To_Submenu" : "UI_UPad_Back_Submenu",
                            GetObject());
            break;
        case TabletScreen::TransitionSound::None: break;
    }
}

void TabletSubdialogController::TransitionLeftTo(Object& page, TabletScreen::TransitionSound sound,
                                                 bool disableCurrent) {
    PostSound(sound, TransitionDirection::Left);
    TransitionTo(page, TransitionDirection::Left, disableCurrent);
}

void TabletSubdialogController::TransitionRightTo(Object& page, TabletScreen::TransitionSound sound,
                                                  bool disableCurrent) {
    PostSound(sound, TransitionDirection::Right);
    TransitionTo(page, TransitionDirection::Right, disableCurrent);
}

void TabletSubdialogController::TransitionTo(Object& page, TransitionDirection direction, bool disableCurrent) {
    // Asking for the page already shown leaves the stack and a running slide as they are.
    if (currentSubdialog.Get() == &page) return;
    // The old page has to be handed over here, before currentSubdialog is overwritten below.
    anim = Slide(currentSubdialog, &page, direction, disableCurrent);

    if (direction == TransitionDirection::Left) {
        subdialogStack.push_back(&page);
    } else {
        // With the stack A, B, C and C shown, going right to B pops C and finds B on top, which
        // gives A, B. Going right to D pops C and pushes D, which gives A, B, D.
        if (!subdialogStack.empty() && subdialogStack.back() == currentSubdialog) subdialogStack.pop_back();
        if (subdialogStack.empty() || subdialogStack.back().Get() != &page) subdialogStack.push_back(&page);
    }
    currentSubdialog = &page;
}

void TabletSubdialogController::PopSubdialog() {
    // The size is unsigned, so with fewer than two pages the index below would wrap round.
    if (subdialogStack.size() < 2) return Log::Error("Cannot pop subdialog stack further. ({})", GetObject().Path());
    TransitionRightTo(*subdialogStack[subdialogStack.size() - 2], TabletScreen::TransitionSound::Submenu, true);
}

void TabletSubdialogController::ForceSubdialog(Object& page) {
    subdialogStack = {&page};
    // An earlier slide may have left the page a full width off centre.
    UiRect::Of(page).SetAnchoredPosition({0, 0});
    currentSubdialog = &page;
    for (const Ref<Object>& child : GetObject().Children()) child->SetActive(child.Get() == &page);
}

void TabletSubdialogController::OpenSubdialog(Object* page) {
    if (page) TransitionLeftTo(*page);
}

Routine TabletSubdialogController::Slide(Ref<Object> from, Ref<Object> to, TransitionDirection direction,
                                         bool disableCurrent) {
    const Vec2 centre(0, 0);
    // With a width of 800, a left slide takes the old page from 0 to -800 and the new one from 800
    // to 0; a right slide mirrors both.
    const Vec2 width(UiRect::Of(GetObject()).Width(), 0);
    const bool left = direction == TransitionDirection::Left;
    const Vec2 target = left ? centre - width : centre + width;
    const Vec2 source = left ? centre + width : centre - width;
    if (from) from->SetActive(true);
    to->SetActive(true);

    for (float timer = 0; timer < transitionTime;) {
        timer += Time::UnscaledDelta();
        // The last step usually overshoots: 0.26 s of a 0.25 s slide gives 1.04, so progress is
        // held to 1.
        const float progress = Clamp01(transitionCurve.Evaluate(timer / transitionTime));
        if (from) UiRect::Of(*from).SetAnchoredPosition(centre + (target - centre) * progress);
        if (to) UiRect::Of(*to).SetAnchoredPosition(source + (centre - source) * progress);
        co_await NextFrame();
    }

    // Sets the exact resting place, also when transitionTime is zero and the loop never runs.
    if (to) UiRect::Of(*to).SetAnchoredPosition(centre);
    if (!from) co_return;
    if (disableCurrent) {
        UiRect::Of(*from).SetAnchoredPosition(target);
        from->SetActive(false);
    } else {
        UiRect::Of(*from).SetAnchoredPosition(centre - width);
    }
}

}  // namespace brambleton
