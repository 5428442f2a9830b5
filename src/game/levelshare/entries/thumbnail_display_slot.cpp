/*
 * Shows one level's picture, from the cloud when its code is valid and otherwise from a local save
 * by name, with a spinner while it waits. Each request stores its hash in waitingForHash and gives
 * the cache a callback that compares the two, so an answer overtaken by a request with another
 * hash is dropped. The answer that counts ends the spinner and leaves either the picture or the
 * not-found text.
 */
#include "game/levelshare/entries/thumbnail_display_slot.h"

#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/levelshare/computer/custom_portal.h"
#include "game/online/backend/queries/game_sparks_query.h"

namespace brambleton {

REGISTER_COMPONENT(ThumbnailDisplaySlot);

void ThumbnailDisplaySlot::Describe(Fields& fields) {
    fields.Required("thumbnailSpinner", thumbnailSpinner);
    fields.Required("thumbnailImage", thumbnailImage);
    fields.Required("thumbnailNotFoundText", thumbnailNotFoundText);
}

void ThumbnailDisplaySlot::LoadThumbnail(const std::string& levelCode, const std::string& levelName) {
    const std::optional<std::string> sanitized =
        levelCode.empty() ? std::nullopt : GameSparksQuery::SanitizeSnapshotCode(levelCode);
    thumbnailSpinner->SetActive(true);
    thumbnailNotFoundText->GetObject().SetActive(false);

    LevelThumbnailCache& cache = LevelThumbnailCache::Instance();
    if (sanitized) return cache.LoadThumbnailFromCloud(*sanitized, GetOnTextureFound(levelCode + levelName));

    // A name that is no plain file name is shown as it is, but never looked up.
    LevelThumbnailCache::Callback found = GetOnTextureFound(levelName);
    // Runs the callback at once with an empty image, which ends the spinner and shows the
    // not-found text.
    if (!IsSafeLevelFileName(levelName)) return found(Image());
    cache.LoadLocalSaveThumbnail(levelName, std::move(found));
}

LevelThumbnailCache::Callback ThumbnailDisplaySlot::GetOnTextureFound(std::string hash) {
    waitingForHash = hash;
    return [slot = Ref<ThumbnailDisplaySlot>(this), hash](const Image& picture) {
        if (!slot || slot->waitingForHash != hash) return;
        slot->thumbnailNotFoundText->GetObject().SetActive(!picture);
        slot->thumbnailImage->SetImage(picture);
        slot->thumbnailImage->GetObject().SetActive(bool(picture));
        slot->thumbnailSpinner->SetActive(false);
    };
}

void ThumbnailDisplaySlot::HideImage() {
    thumbnailImage->GetObject().SetActive(false);
}

}  // namespace brambleton
