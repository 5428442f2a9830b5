#pragma once

#include <functional>
#include <string>

#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "engine/system/pending.h"

namespace brambleton {

/// The queue through which scenes and templates are loaded.
class AssetLoadHelper {
public:
    static void LoadScene(const std::string& path, std::function<void(bool loaded)> callback = {}) {
        Pending();
        Scene::Load(path, std::move(callback));
    }

    /// The callback gets null if the template cannot be loaded.
    static void LoadAndInstantiateObjectAsset(const std::string& path, std::function<void(Object*)> callback) {
        Pending();
        callback(Template<>(path).Instantiate());
    }
};

}  // namespace brambleton
