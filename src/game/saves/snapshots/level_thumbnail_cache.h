#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/render/images/image.h"
#include "engine/scene/objects/component.h"
#include "engine/system/containers.h"

namespace brambleton {

/// Loads the thumbnails of local and shared levels, and keeps the latest, and all that are shown, by their file's path.
class LevelThumbnailCache : public Component {
public:
    /// Runs at once for a cached picture, else in a later frame: hold the receiver by `Ref`. The image is empty if the
    /// level has none. Whoever goes on showing it calls `AddTextureUser`.
    using Callback = std::function<void(const Image&)>;

    static constexpr int alwaysKeepTextures = 20;

    /// Makes it on first use. It outlasts scenes.
    static LevelThumbnailCache& Instance();

    /// The first call deletes the downloads that are a week old.
    void Initialize();
    static void PurgeOldThumbnails(int days);

    void LoadLocalSaveThumbnail(std::string_view saveName, Callback callback);
    void LoadThumbnailFromCloud(const std::string& code, Callback callback);

    /// Also writes the picture to `path`.
    void DownloadThumbnailFromCloud(const std::string& code, const std::string& path, Callback callback, int retries);

    /// A path that is cached already keeps its picture.
    void AddCachedTexture(const std::string& path, const Image& picture);
    void RemoveCachedTexture(const std::string& path);
    void ClearOldTextures();

    void OnLocalThumbnailRenamed(const std::string& oldPath, const std::string& newPath);
    void OnLocalThumbnailDeleted(const std::string& path) { RemoveCachedTexture(path); }

    /// A picture stays cached for as long as it has a living user.
    void AddTextureUser(const Image& picture, Component& user);
    void RemoveTextureUser(const Image& picture, Component& user);

private:
    struct Entry {
        Image picture;
        std::set<Ref<Component>> users;
    };

    void OnCreate() override;
    void OnUpdate() override { ClearOldTextures(); }
    Image DecodeAndCache(const std::string& path, const Bytes& bytes);
    Entry* FindEntry(const Image& picture);

    static inline Ref<LevelThumbnailCache> instance;
    bool initialized = false;
    OrderedMap<std::string, Entry> cachedTextures;  ///< The oldest first.
};

}  // namespace brambleton
