#include "support/title_backdrop_playtest.h"

#include <stdexcept>

#include "engine/scene/scene.h"
#include "game/menus/elements/splashes/canvas_splash.h"

namespace brambleton {

void TitleBackdropPlaytest::StartAtTheTitle() {
    StartIn("MainMenu");
    const Ref<CanvasSplash> cards = Scene::FindPath("Main Menu/Splashes")->Find<CanvasSplash>();
    if (!WaitUntil([&] { return cards->State() == UISplashScreen::STATE::HIDE; })) {
        throw std::runtime_error("The title's opening cards never went");
    }
}

}  // namespace brambleton
