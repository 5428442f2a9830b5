#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/objects/ref.h"
#include "engine/system/containers.h"
#include "game/platform/store/asset_pack_service.h"

namespace brambleton {

/// Fetches the asset packs that are not on the device yet, and has the files that lie in packs read from there.
class ParsleyAssetDownloader : public Tracked {
public:
    using ErrorCode = AssetPackError;
    using OnSuccess = std::function<void()>;
    using OnFail = std::function<void(ErrorCode)>;

    /// Reads the pack list. Exactly one of the callbacks is called.
    void Initialize(const OnSuccess& onSuccess, const OnFail& onFail);
    bool AssetPacksDownloaded() const;

    /// Call `UpdateProgress` every frame from here on, until one of the callbacks has run.
    void DownloadAssetPacks(OnSuccess onSuccess, OnFail onFail);

    /// 0..1. The store is asked at most once a second.
    float UpdateProgress();
    void UpdateDownloadPaths();

    /// Where a file is read from: its pack's folder if it lies in one, and else `internalId` itself.
    std::string InternalIdTransformFunc(const std::string& internalId);

private:
    void ParsePackList(const std::string& text);
    void PollRequests();
    void AskToUseMobileNetwork();

    std::vector<std::string> assetPackNames;
    StringMap<std::string> packOfBundle;
    StringMap<std::string> folderOfPack;

    OnSuccess onDownloadAssetPacksSuccess;
    OnFail onDownloadAssetPacksFail;
    bool downloadStarted = false;
    bool waitingForWifiPrompt = false;
    float lastUpdateTime = 0;
    float downloadProgress = 0;
};

}  // namespace brambleton
