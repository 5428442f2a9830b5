/*
 * Turns emote ids into images and shows them. `TwitchEmoteImage` asks through a static call that
 * reaches the current cache by `_singleton`. A miss returns the loading icon and starts
 * `Download`, which stores its result and then calls back, so that the asking component looks the
 * id up again and finds it.
 */
#include "game/twitch/chat/twitch_emote_cache.h"

#include "engine/render/images/picture.h"
#include "engine/system/text/strings.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/online/http/http_client.h"
#include "game/online/relay/service/await_transfer.h"
#include "game/twitch/chat/twitch_chat_settings.h"

namespace brambleton {
namespace {

/// An emote is a small picture: anything larger is refused.
constexpr size_t maxEmoteBytes = 256 * 1024;
constexpr int maxEmoteSide = 256;

}  // namespace

REGISTER_COMPONENT(TwitchEmoteCache);
REGISTER_COMPONENT(TwitchEmoteImage);

void TwitchEmoteCache::Describe(Fields& fields) {
    fields.Required("loadingIcon", _loadingIcon);
    fields.Required("invalidIcon", _invalidIcon);
}

void TwitchEmoteCache::OnCreate() {
    _singleton = this;
    _idSpriteMap.clear();
}

void TwitchEmoteCache::OnDestroy() {
    _idSpriteMap.clear();
    // A cache created later may already have taken `_singleton`; that one must stay registered.
    if (_singleton.Get() == this) _singleton = {};
}

std::string TwitchEmoteCache::AddressOf(int32_t emoteID) {
    const std::string form =
        "http://" + TwitchChatterBRT::TwitchChatSettings::Read().emoteHost + "/emoticons/v1/:emote_id/:size";
    return ReplaceAll(ReplaceAll(form, C_ID_REPLACE_PHRASE, std::to_string(emoteID)), C_SIZE_REPLACE_PHRASE, "1.0");
}

Image TwitchEmoteCache::GetSpriteForEmoteID(int32_t emoteID, Loaded callback) {
    TwitchEmoteCache* cache = _singleton.Get();
    if (!cache) return {};
    // A hit never runs `callback`; the caller already has its final picture.
    if (auto found = cache->_idSpriteMap.find(emoteID); found != cache->_idSpriteMap.end()) return found->second;
    cache->StartRoutine(cache->Download(emoteID, std::move(callback)));
    return cache->_loadingIcon;
}

Routine TwitchEmoteCache::Download(int32_t emoteID, Loaded callback) {
    const std::shared_ptr<HttpRequest> request = HttpClient::Instance().Get(AddressOf(emoteID), {}, maxEmoteBytes);
    co_await AwaitTransfer(request);
    std::optional<Picture> picture;
    // A transfer error, a status other than 200 or a failed decode leaves `picture` empty. The
    // invalid icon is then stored under the id, which stops further downloads until the map is
    // cleared.
    if (request->Error().empty() && request->Status() == 200) picture = Picture::Decode(request->Body(), maxEmoteSide);
    // Pixels are the picture's units, so that it shows at its own size.
    _idSpriteMap[emoteID] = picture ? Image::FromPicture(std::move(*picture), 1) : _invalidIcon;
    // Must follow the store above: `RefreshImage` looks the id up again, and a miss would start
    // another download.
    if (callback) callback();
}

void TwitchEmoteCache::Clear() {
    if (TwitchEmoteCache* cache = _singleton.Get()) cache->_idSpriteMap.clear();
}

void TwitchEmoteImage::Describe(Fields& fields) {
    fields.Optional("emoteID", _emoteID);
    fields.Optional("scaleFactor", _scaleFactor);
}

void TwitchEmoteImage::OnStart() {
    RefreshImage();
}

void TwitchEmoteImage::RefreshImage() {
    if (_emoteID < 1) return;
    // The download runs on the cache and may outlast this component, so the callback tests the
    // reference before use.
    const Ref<TwitchEmoteImage> self = this;
    const Image picture = TwitchEmoteCache::GetSpriteForEmoteID(_emoteID, [self] {
        if (self) self->RefreshImage();
    });
    if (const Ref<UiImage> image = Find<UiImage>()) image->SetImage(picture);
    // A 28 by 28 picture with a scale of 2 gives 56 by 56.
    if (const Ref<UiRect> rect = Find<UiRect>(); rect && picture) rect->SetSize(picture.Size() * _scaleFactor);
}

}  // namespace brambleton
