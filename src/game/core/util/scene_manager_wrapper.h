#pragma once

#include <string>

#include "engine/scene/routines/routine.h"

namespace brambleton {

/// Changes scenes by name, through the asset loader.
class SceneManagerWrapper {
public:
    static void LoadScene(const std::string& sceneName);

    /// Takes the old scene down first, over several frames, and ends when the loader has answered, well or badly.
    /// Run it on a component that is kept across scenes, behind the loading cover.
    static Routine DoGentleSceneLoad(std::string sceneName);

    static bool IsInMainMenu();
};

}  // namespace brambleton
