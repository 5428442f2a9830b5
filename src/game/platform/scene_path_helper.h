#pragma once

#include <string>
#include <string_view>

namespace brambleton {

/// Between the names of scenes and the keys that `AssetLoadHelper::LoadScene` knows them by.
class ScenePathHelper {
public:
    /// Any name but those of "Init", "MainMenu", the prototypes and the levels of the levels table leads to the
    /// treehouse.
    static std::string GetScenePath(std::string_view sceneName);

    /// The scene that a key stands for. A text that is no key is taken for a name.
    static std::string GetSceneName(std::string_view path);
};

}  // namespace brambleton
