#pragma once

#include "engine/system/math/color.h"
#include "game/menus/elements/splashes/ui_splash_screen.h"

namespace brambleton {

/// A splash screen that blends the colour of its object's sprite. The title's splashes lie on a canvas and blend with
/// `CanvasSplash`, so no scene has one of these yet.
class SpriteSplash : public UISplashScreen {
public:
    void Describe(Fields& fields) override;

    void Show() override;
    void Hide() override;

private:
    void Fade(float alpha) override;

    Color StartColor = Color::White;
    Color FadeColor = Color::Black;
};

}  // namespace brambleton
