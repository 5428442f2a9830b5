#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace brambleton {

/// Below 32 the store's codes, from there on the downloader's own. Players see the number.
enum class AssetPackError {
    NoError = 0,
    AppUnavailable = 1,
    BundleUnavailable = 2,
    NetworkError = 3,
    AccessDenied = 4,
    InsufficientStorage = 7,
    AssetBundleLoadingError = 8,
    Canceled = 9,
    InternalError = 10,
    PlayStoreNotFound = 11,
    NetworkUnrestricted = 12,
    AppNotOwned = 13,
    ConfirmationNotRequired = 14,
    UnrecognizedInstallation = 15,
    CoreAssetPackCacheEmpty = 32,
    RemoteAssetPackCacheEmpty = 33,
    NetworkUnavailable = 34,
    RejectedCellularNetworkRequest = 35,
    WrapperException = 36,
};

/// How the download of one pack stands.
struct AssetPackRequest {
    enum class Status {
        Pending,
        Retrieving,
        Available,
        Loading,
        Loaded,
        Failed,
        WaitingForWifi,
        RequiresUserConfirmation
    };

    Status status = Status::Pending;
    AssetPackError error = AssetPackError::NoError;
    bool done = false;
    float progress = 0;  ///< 0..1.
};

/// Delivers the content that is not installed with the game. What cannot be done throws.
class AssetPackService {
public:
    virtual ~AssetPackService() = default;

    /// The text of "CustomAssetPacksData.json".
    virtual std::string ReadPackList() = 0;

    /// Empty for a pack that is not on the device.
    virtual std::string PackFolder(const std::string& pack) = 0;

    virtual void StartDownload(const std::vector<std::string>& packs) = 0;

    /// One for each pack of the last `StartDownload`.
    virtual std::vector<AssetPackRequest> Requests() = 0;

    virtual void AskToUseMobileNetwork(std::function<void(bool allowed)> answer) = 0;
};

/// All content is installed with the game.
class NoAssetPacks : public AssetPackService {
public:
    std::string ReadPackList() override { return R"({"Entries": []})"; }
    std::string PackFolder(const std::string&) override { return {}; }
    void StartDownload(const std::vector<std::string>&) override { throw std::runtime_error("there is no store"); }
    std::vector<AssetPackRequest> Requests() override { return {}; }
    void AskToUseMobileNetwork(std::function<void(bool)> answer) override { answer(false); }
};

}  // namespace brambleton
