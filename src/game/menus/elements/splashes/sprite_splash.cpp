/*
 * Turns the base screen's progress into a sprite colour, from FadeColor at 0 to StartColor at 1,
 * with Show and Hide applying the end colours at once.
 */
#include "game/menus/elements/splashes/sprite_splash.h"

#include "engine/render/sprite.h"

namespace brambleton {

REGISTER_COMPONENT(SpriteSplash);

void SpriteSplash::Describe(Fields& fields) {
    UISplashScreen::Describe(fields);
    fields.Optional("StartColor", StartColor);
    fields.Optional("FadeColor", FadeColor);
}

void SpriteSplash::Show() {
    UISplashScreen::Show();
    Fade(1);
}

void SpriteSplash::Hide() {
    UISplashScreen::Hide();
    Fade(0);
}

void SpriteSplash::Fade(float alpha) {
    Find<Sprite>()->color = Lerp(FadeColor, StartColor, alpha);
}

}  // namespace brambleton
