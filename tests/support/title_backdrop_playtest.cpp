/*
 * Loads the title scene directly and runs frames until each opening card is in its hidden state,
 * throwing if they stay.
 */
#include "support/title_backdrop_playtest.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/scene.h"
#include "game/menus/elements/splashes/canvas_splash.h"

namespace brambleton {

void TitleBackdropPlaytest::StartAtTheTitle() {
    StartIn("MainMenu");
    WaitOutTheTitleCards();
}

void TitleBackdropPlaytest::WaitOutTheTitleCards() {
    RunFrames();
    // Looked up once, inactive cards included, so that one not yet switched on is waited for too.
    const auto cards = Scene::FindPath("Main Menu/Splashes")->FindAllInChildren<CanvasSplash>(Inactive::Include);
    const bool gone = WaitUntil([&] {
        return std::ranges::all_of(
            cards, [](const Ref<CanvasSplash>& card) { return card->State() == UISplashScreen::STATE::HIDE; });
    });
    if (!gone) throw std::runtime_error("The title's opening cards never went");
}

}  // namespace brambleton
