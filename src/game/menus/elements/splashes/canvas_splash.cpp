/*
 * Carries out the base screen's states as alphas on the images, the texts and the canvas group.
 * Show and Hide change the state first and then set the end values, while Fade sets those in
 * between when the base's update calls it.
 */
#include "game/menus/elements/splashes/canvas_splash.h"

#include "engine/anim/animator.h"
#include "engine/system/containers.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"

namespace brambleton {
namespace {

constexpr AnimatorId PLAY_ID("play");

}  // namespace

REGISTER_COMPONENT(CanvasSplash);

void CanvasSplash::Describe(Fields& fields) {
    UISplashScreen::Describe(fields);
    fields.Optional("SolidImage", SolidImage);
    fields.Optional("Images", Images);
    fields.Optional("Texts", Texts);
    fields.Optional("StartColor", StartColor);
    fields.Optional("FadeColor", FadeColor);
    fields.Optional("canvasGroup", canvasGroup);
    fields.Optional("animator", animator);
}

void CanvasSplash::OnCreate() {
    // SetAlphas walks only the list, so the solid image has to be in it, but not twice.
    if (SolidImage && !Contains(Images, SolidImage)) Images.push_back(SolidImage);
}

void CanvasSplash::Show() {
    UISplashScreen::Show();
    // A skipped screen neither lights up nor plays its animation.
    if (SkipBool) return;
    SetAlphas(StartColor.a, StartColor.a);
    if (animator) animator->SetTrigger(PLAY_ID);
}

void CanvasSplash::Hide() {
    UISplashScreen::Hide();
    SetAlphas(FadeColor.a, FadeColor.a);
}

void CanvasSplash::Fade(float alpha) {
    // With a FadeColor alpha of 0.2 and a StartColor alpha of 1, an alpha of 0.5 gives the
    // graphics 0.6 and the group 0.5.
    if (!SkipBool) SetAlphas(Lerp(FadeColor.a, StartColor.a, alpha), alpha);
}

void CanvasSplash::SetAlphas(float ofGraphics, float ofGroup) {
    for (const Ref<UiImage>& image : Images) image->SetAlpha(ofGraphics);
    for (const Ref<Label>& text : Texts) text->SetAlpha(ofGraphics);
    if (canvasGroup) canvasGroup->alpha = ofGroup;
}

}  // namespace brambleton
