#pragma once

#include <string>
#include <string_view>

#include "engine/system/pending.h"

namespace brambleton {

class ScenePathHelper {
public:
    /// What `AssetLoadHelper::LoadScene` knows the scene by.
    static std::string GetScenePath(std::string_view sceneName) {
        Pending();
        return std::string(sceneName);
    }
};

}  // namespace brambleton
