#pragma once

#include <vector>

#include "engine/system/math/color.h"
#include "game/menus/elements/splashes/ui_splash_screen.h"

namespace brambleton {

class Animator;
class CanvasGroup;
class Label;
class UiImage;

/// A splash screen that fades a canvas group, or listed images and texts.
class CanvasSplash : public UISplashScreen {
public:
    void Describe(Fields& fields) override;

    void Show() override;
    void Hide() override;

protected:
    void OnCreate() override;
    void Fade(float alpha) override;

private:
    void SetAlphas(float ofGraphics, float ofGroup);

    Ref<UiImage> SolidImage;
    std::vector<Ref<UiImage>> Images;
    std::vector<Ref<Label>> Texts;
    Color StartColor = Color::Black;  ///< Only the alpha of these two counts.
    Color FadeColor = Color::Clear;
    Ref<CanvasGroup> canvasGroup;
    Ref<Animator> animator;  ///< Gets the trigger "play" once the screen is fully shown.
};

}  // namespace brambleton
