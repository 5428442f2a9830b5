#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/render/images/image.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

/// The scene's pictures of chat emotes, fetched once each by id from the emote image service.
class TwitchEmoteCache : public Component {
public:
    using Loaded = std::function<void()>;

    static constexpr std::string_view C_ID_REPLACE_PHRASE = ":emote_id";
    static constexpr std::string_view C_SIZE_REPLACE_PHRASE = ":size";

    void Describe(Fields& fields) override;

    /// The cached picture; else the loading icon, while a download runs that calls `callback` when it ends. Empty
    /// without a cache in the scene.
    static Image GetSpriteForEmoteID(int32_t emoteID, Loaded callback);
    static void Clear();

    /// The address of one emote's picture.
    static std::string AddressOf(int32_t emoteID);

private:
    void OnCreate() override;
    void OnDestroy() override;
    Routine Download(int32_t emoteID, Loaded callback);

    Image _loadingIcon;
    Image _invalidIcon;
    std::map<int32_t, Image> _idSpriteMap;

    static inline Ref<TwitchEmoteCache> _singleton;
};

/// Shows one emote's picture, at its own size times the scale. The chat panel leaves emotes out of its lines, so it
/// places none of these; the cache is read through it.
class TwitchEmoteImage : public Component {
public:
    void Describe(Fields& fields) override;

    int32_t emoteID() const { return _emoteID; }
    void RefreshImage();

private:
    void OnStart() override;

    int32_t _emoteID = -1;
    float _scaleFactor = 1;
};

}  // namespace brambleton
