#pragma once

#include "engine/system/pending.h"

namespace brambleton {

/// Keeps the pictures of saved and shared levels.
class LevelThumbnailCache {
public:
    static LevelThumbnailCache& Instance() {
        static LevelThumbnailCache instance;
        return instance;
    }

    void Initialize() { Pending(); }
};

}  // namespace brambleton
