#pragma once

#include <string>

#include "engine/scene/objects/component.h"
#include "engine/scene/signal.h"
#include "game/platform/boot/parsley_asset_downloader.h"
#include "game/platform/boot/touch_controls_switcher.h"

namespace brambleton {

/// Boots the game, a step each frame, up to the scene "Init". Only missing content stops it; any other failure is
/// logged and passed over. It lasts for the run, and knows who signed in.
class ParsleyManager : public Component {
public:
    enum class State {
        IDLE,
        INITIALIZING_APP_REVIEW,
        SUCCESSFULLY_INITIALIZED_APP_REVIEW,
        FAILED_TO_INITIALIZE_APP_REVIEW,
        INITIALIZING_ASSET_SYSTEM,
        SUCCESSFULLY_INITIALIZED_ASSET_SYSTEM,
        FAILED_TO_INITIALIZE_ASSET_SYSTEM,
        DOWNLOADING_ASSET_PACKS,
        SUCCESSFULLY_DOWNLOADED_ASSET_PACKS,
        FAILED_TO_DOWNLOAD_ASSET_PACKS,
        LOADING_SOUND_BANKS,
        SUCCESSFULLY_LOADED_SOUND_BANKS,
        FAILED_TO_LOAD_SOUND_BANKS,
        INITIALIZING_GAME_RULES,
        SUCCESSFULLY_INITIALIZED_GAME_RULES,
        FAILED_TO_INITIALIZE_GAME_RULES,
        INITIALIZING_PARSLEY_SOCIAL,
        SUCCESSFULLY_INITIALIZED_PARSLEY_SOCIAL,
        FAILED_TO_INITIALIZE_PARSLEY_SOCIAL,
        INITIALIZING_PARSLEY_ACHIEVEMENTS,
        SUCCESSFULLY_INITIALIZED_PARSLEY_ACHIEVEMENTS,
        FAILED_TO_INITIALIZE_PARSLEY_ACHIEVEMENTS,
        INITIALIZING_SERVICE_LOGIN,
        SUCCESSFULLY_INITIALIZED_SERVICE_LOGIN,
        FAILED_TO_INITIALIZE_SERVICE_LOGIN,
        READY,
        BLOCKED,
    };

    static bool IsInitialized() { return instance; }
    static State CurrentState() { return instance ? instance->currentState : State::BLOCKED; }

    /// These three are empty until the player has signed in. The code is a secret: never log or show it.
    static std::string GetBCPlayerId() { return instance ? instance->bcPlayerId : ""; }
    static std::string GetPlatformAuthCode() { return instance ? instance->platformAuthCode : ""; }
    static std::string GetPlatformDisplayName() { return instance ? instance->platformDisplayName : ""; }

    /// For a caller that got a new access code from `Store::Get().signIn` itself.
    static void ManuallyUpdateBCAuthDetails(const std::string& authCode);

    /// A notice for the platform's own overlay. This one has none, so it is only logged.
    static void ShowMessage(const std::string& text, float seconds);

    static inline Signal<> OnDownloadAssetPacks;
    static inline Signal<float> OnUpdateAssetPackState;  ///< The progress, 0..1, in every frame of the download.
    static inline Signal<> OnLoadingSoundBanks;
    static inline Signal<ParsleyAssetDownloader::ErrorCode> OnFailedToDownloadAssetPacks;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnActiveSceneChange(const std::string& scene);

    void InitializeAppReview();
    void InitializeAssetSystem();
    void DownloadAssetPacks();
    void ReportDownloadProgress();
    void LoadSoundBanks();
    void InitializeGameRules();
    void InitializeParsleySocial();
    void InitializeParsleyAchievements();
    void InitializeServiceLogin();
    void requestServerSideAccess();
    void StoreAuthDetails(const std::string& authCode);
    void Block(std::string_view reason);
    void Finish();
    static void StartGame();

    /// Callbacks that move the boot on, and are harmless once the manager is gone.
    static std::function<void()> Entering(State next);
    static ParsleyAssetDownloader::OnFail FailingWith(State next);

    static inline Ref<ParsleyManager> instance;

    State currentState = State::BLOCKED;
    ParsleyAssetDownloader downloader;
    TouchControlsSwitcher touchControls;
    float assetPackDownloadProgress = 0;
    std::string platformAuthCode;
    std::string bcPlayerId;
    std::string platformDisplayName;
};

}  // namespace brambleton
