/*
 * Reads a JSON list of asset packs, redirects file paths into the folders of those packs, and
 * downloads the packs that are missing. `Initialize` has to come first, since it fills the table
 * from bundle to pack and the list of pack names that the other methods work from.
 * `DownloadAssetPacks` only starts the download and keeps the callbacks. From then on
 * `UpdateProgress` drives it: it polls the store, works out the progress and runs one of the
 * callbacks when the download ends or fails.
 */
#include "game/platform/boot/parsley_asset_downloader.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/assets/assets.h"
#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "engine/system/text/enum_names.h"
#include "game/platform/store/store.h"

namespace brambleton {
namespace {

constexpr float UPDATE_INTERVAL = 1;  ///< Seconds.

AssetPackService& Packs() {
    return *Store::Get().assetPacks;
}

// A pack counts as present exactly when the store names a folder for it.
bool IsOnDevice(const std::string& pack) {
    return !Packs().PackFolder(pack).empty();
}

}  // namespace

// Text that can't be read or parsed, or that lacks a required key, throws and is answered with
// `NetworkUnavailable`. `onSuccess` is called outside the `try`, so an exception thrown by the
// callback itself isn't answered with `onFail` as well.
void ParsleyAssetDownloader::Initialize(const OnSuccess& onSuccess, const OnFail& onFail) {
    Log::Debug("[ParsleyAssetDownloader][Initialize] Using remote asset packs.");
    try {
        const std::string text = Packs().ReadPackList();
        Log::Debug("[ParsleyAssetDownloader] Custom asset pack data loaded: '{}'.", text);
        ParsePackList(text);
    } catch (const std::exception& error) {
        Log::Warning("[ParsleyAssetDownloader] Could not load 'CustomAssetPacksData.json' : {}.", error.what());
        return onFail(ErrorCode::NetworkUnavailable);
    }
    if (!packOfBundle.empty()) {
        // The mapping is held by `Assets` and may be called when this object is gone; `self` is
        // then null and paths pass through unchanged.
        Assets::SetPathMapping(
            [self = Ref(this)](const std::string& path) { return self ? self->InternalIdTransformFunc(path) : path; });
    }
    Log::Debug("[ParsleyAssetDownloader] Initialization complete.");
    onSuccess();
}

void ParsleyAssetDownloader::ParsePackList(const std::string& text) {
    const auto list = nlohmann::json::parse(text);
    for (const auto& entry : list.at("Entries")) {
        const auto pack = entry.at("AssetPackName").get<std::string>();
        // An entry without "AssetBundles" counts as a pack with no bundles. If two packs list the
        // same bundle, the later one wins.
        for (const std::string& bundle : entry.value("AssetBundles", std::vector<std::string>()))
            packOfBundle[bundle] = pack;
        assetPackNames.push_back(pack);
    }
}

std::string ParsleyAssetDownloader::InternalIdTransformFunc(const std::string& internalId) {
    const std::filesystem::path file(internalId);
    // Bundles are looked up by file name without folder or last extension: "x/y/trees.bundle" is
    // looked up as "trees". If its pack lies in "/packs/a", the result is "/packs/a/trees.bundle".
    const auto bundle = packOfBundle.find(file.stem().string());
    if (bundle == packOfBundle.end()) return internalId;

    // The folder is asked for on each lookup, so a pack that has arrived since the last one is
    // found.
    const std::string& folder = folderOfPack[bundle->second] = Packs().PackFolder(bundle->second);
    const std::string mapped = folder / file.filename();
    Log::Debug(
        "[ParsleyAssetDownloader][InternalIdTransformFunc] Mapped resource path: '{}'\n"
        "[ParsleyAssetDownloader][InternalIdTransformFunc] To new path: '{}'.",
        internalId, mapped);
    return mapped;
}

// True for an empty list too, whereas `DownloadAssetPacks` answers an empty list with a failure.
bool ParsleyAssetDownloader::AssetPacksDownloaded() const {
    return std::ranges::all_of(assetPackNames, IsOnDevice);
}

void ParsleyAssetDownloader::DownloadAssetPacks(OnSuccess onSuccess, OnFail onFail) {
    Log::Debug("[ParsleyAssetDownloader][DownloadAssetPacks] Using remote asset packs.");
    if (assetPackNames.empty()) {
        Log::Error("[ParsleyAssetDownloader] Could not download asset packs. Asset pack cache is empty.");
        return onFail(ErrorCode::RemoteAssetPackCacheEmpty);
    }
    onDownloadAssetPacksSuccess = std::move(onSuccess);
    onDownloadAssetPacksFail = std::move(onFail);

    Log::Info("[ParsleyAssetDownloader] Downloading asset packs: '{}'", fmt::join(assetPackNames, ", "));
    try {
        std::vector<std::string> missing = assetPackNames;
        std::erase_if(missing, IsOnDevice);
        // If nothing is missing, the list is empty here. Success is not reported from this method
        // even then, but by a later poll.
        Packs().StartDownload(missing);
        // Set only once the store has accepted the request; if it throws, this line is skipped and
        // the failure is reported below.
        downloadStarted = true;
    } catch (const std::exception& error) {
        Log::Warning("[ParsleyAssetDownloader] Could not download asset packs. Something went wrong: {}", error.what());
        onDownloadAssetPacksFail(ErrorCode::WrapperException);
    }
}

float ParsleyAssetDownloader::UpdateProgress() {
    // Between polls, and while the player is being asked about mobile data, the last known
    // progress is returned. Polling doesn't stop by itself after a callback has run, so the caller
    // has to stop calling.
    if (downloadStarted && !waitingForWifiPrompt && Time::Now() - lastUpdateTime >= UPDATE_INTERVAL) {
        lastUpdateTime = Time::Now();
        PollRequests();
    }
    return downloadProgress;
}

void ParsleyAssetDownloader::PollRequests() {
    const std::vector<AssetPackRequest> requests = Packs().Requests();
    size_t doneCount = 0;
    float sum = 0;
    for (const AssetPackRequest& request : requests) {
        Log::Debug("[ParsleyAssetDownloader] Asset pack request status: {}", EnumName(request.status));
        if (request.status == AssetPackRequest::Status::WaitingForWifi) AskToUseMobileNetwork();
        if (request.status == AssetPackRequest::Status::Failed) {
            Log::Warning("[ParsleyAssetDownloader] Failed to download asset pack. Error Code: '{}'.",
                         EnumName(request.error));
            onDownloadAssetPacksFail(request.error);
            // The failed request isn't counted as done, so `doneCount` stays below the number of
            // requests and success can't be reported after a failure in the same poll.
            break;
        }
        doneCount += request.done;
        sum += request.done ? 1 : request.progress;
    }
    // The mean over all requests: one done, one at 0.5 and one at 0 give 1.5 / 3 = 0.5. No
    // requests at all count as finished, here and in the comparison below.
    downloadProgress = requests.empty() ? 1 : sum / static_cast<float>(requests.size());

    if (doneCount == requests.size()) {
        UpdateDownloadPaths();
        Log::Info("[ParsleyManager] Successfully finished downloading asset packs.");
        onDownloadAssetPacksSuccess();
    }
}

void ParsleyAssetDownloader::AskToUseMobileNetwork() {
    // Set before asking, so that an answer given during the call itself can clear it again.
    waitingForWifiPrompt = true;
    try {
        Packs().AskToUseMobileNetwork([self = Ref(this)](bool allowed) {
            if (!self) return;
            self->waitingForWifiPrompt = false;
            // Nothing to restart after a yes: with the flag cleared, the next `UpdateProgress`
            // polls again.
            if (allowed) return;
            Log::Warning(
                "[ParsleyAssetDownloader] Failed to download asset pack. User denied access to cellular network.");
            self->onDownloadAssetPacksFail(ErrorCode::RejectedCellularNetworkRequest);
        });
    } catch (const std::exception& error) {
        waitingForWifiPrompt = false;
        Log::Warning(
            "[ParsleyAssetDownloader] Failed to download asset pack. Could not get access to cellular network: {}",
            error.what());
        onDownloadAssetPacksFail(ErrorCode::RejectedCellularNetworkRequest);
    }
}

void ParsleyAssetDownloader::UpdateDownloadPaths() {
    for (const std::string& pack : assetPackNames) {
        if (std::string folder = Packs().PackFolder(pack); !folder.empty()) folderOfPack[pack] = std::move(folder);
    }
}

}  // namespace brambleton
