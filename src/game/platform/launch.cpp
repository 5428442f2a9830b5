/*
 * Rejects an unknown scene before anything is stored, and stores the options before "Boot" is
 * loaded; they are moved away, hence the reading through `LaunchedWith`.
 */
#include "game/platform/launch.h"

#include "engine/input/touches.h"
#include "engine/scene/scene.h"

namespace brambleton {

void Launch(LaunchOptions options) {
    if (!options.scene.empty() && !Scene::Exists(options.scene))
        throw std::runtime_error("There is no scene " + options.scene);
    RememberLaunchOptions(std::move(options));
    Touches::SetMouseActsAsFinger(LaunchedWith().touch);
    if (!Scene::LoadNow("Boot")) throw std::runtime_error("The game's content is missing or damaged");
}

}  // namespace brambleton
