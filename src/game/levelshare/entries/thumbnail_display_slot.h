#pragma once

#include <string>

#include "engine/scene/objects/component.h"
#include "game/saves/snapshots/level_thumbnail_cache.h"

namespace brambleton {

class Label;
class UiImage;

/// One level's thumbnail in a dialog of the computer.
class ThumbnailDisplaySlot : public Component {
public:
    void Describe(Fields& fields) override;

    /// A shared level's by its code, else the local save's by its name.
    void LoadThumbnail(const std::string& levelCode, const std::string& levelName);
    LevelThumbnailCache::Callback GetOnTextureFound(std::string hash);
    void HideImage();

    Ref<Object> thumbnailSpinner;
    Ref<UiImage> thumbnailImage;
    Ref<Label> thumbnailNotFoundText;

private:
    std::string waitingForHash;
};

}  // namespace brambleton
