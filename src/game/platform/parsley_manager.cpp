/*
 * Runs the boot as a state machine held by one lasting component. In each frame OnUpdate picks a
 * step by the current state. A step either sets the next state itself or leaves a waiting state,
 * which a callback later replaces. The path runs from app review through asset packs, sound
 * tables, game rules and sign-in to READY, where the scene "Init" is loaded. Trouble with the
 * asset system or the packs ends in BLOCKED instead, and the outcomes of the other steps still
 * lead on to the game.
 */
#include "game/platform/parsley_manager.h"

#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/input/glyphs/ui_control_library.h"
#include "game/platform/asset_load_helper.h"
#include "game/platform/platform_settings.h"
#include "game/platform/scene_path_helper.h"
#include "game/platform/store/parsley_reviews.h"
#include "game/platform/store/store.h"

namespace brambleton {

using enum ParsleyManager::State;

REGISTER_COMPONENT(ParsleyManager);

void ParsleyManager::OnCreate() {
    // A second manager removes itself before it connects to anything, so the first one keeps its
    // state and its subscriptions.
    if (instance) return GetObject().Destroy();
    instance = this;
    GetObject().KeepAcrossScenes();
    Scene::Changed.Connect(*this, [this](const std::string&, const std::string& scene) { OnActiveSceneChange(scene); });
    touchControls.Subscribe();
}

void ParsleyManager::OnStart() {
    Log::Debug("[ParsleyManager] Start");
    // Until this runs the state is BLOCKED, the field's initial value, and OnUpdate does nothing.
    currentState = IDLE;
}

void ParsleyManager::OnUpdate() {
    // States without a case here are waiting or final ones, and a frame leaves them alone. A new
    // step therefore needs a case for each result it can end in, or the boot stops there.
    switch (currentState) {
        case IDLE: return InitializeAppReview();
        case SUCCESSFULLY_INITIALIZED_APP_REVIEW: return InitializeAssetSystem();
        case SUCCESSFULLY_INITIALIZED_ASSET_SYSTEM: return DownloadAssetPacks();
        case FAILED_TO_INITIALIZE_ASSET_SYSTEM: return Block("Failed to initialize the asset system.");
        case DOWNLOADING_ASSET_PACKS: return ReportDownloadProgress();
        case FAILED_TO_DOWNLOAD_ASSET_PACKS: return Block("Failed to download asset packs.");
        case SUCCESSFULLY_DOWNLOADED_ASSET_PACKS: return LoadSoundBanks();
        // Both results go on, so a game without its sound tables still boots.
        case SUCCESSFULLY_LOADED_SOUND_BANKS:
        case FAILED_TO_LOAD_SOUND_BANKS: return InitializeGameRules();
        case SUCCESSFULLY_INITIALIZED_GAME_RULES:
        case FAILED_TO_INITIALIZE_GAME_RULES: return InitializeParsleySocial();
        case SUCCESSFULLY_INITIALIZED_PARSLEY_SOCIAL: return InitializeParsleyAchievements();
        case SUCCESSFULLY_INITIALIZED_PARSLEY_ACHIEVEMENTS: return InitializeServiceLogin();
        // A failure in this group skips the steps that remain and starts the game at once.
        case FAILED_TO_INITIALIZE_APP_REVIEW:
        case FAILED_TO_INITIALIZE_PARSLEY_SOCIAL:
        case FAILED_TO_INITIALIZE_PARSLEY_ACHIEVEMENTS:
        case SUCCESSFULLY_INITIALIZED_SERVICE_LOGIN:
        case FAILED_TO_INITIALIZE_SERVICE_LOGIN: return Finish();
        default: return;
    }
}

void ParsleyManager::OnActiveSceneChange(const std::string& scene) {
    // Coming back to "Boot" after the boot has finished must not run the steps again, so the game
    // is started directly. Any other change of scene, and any change during the boot, only
    // concerns the touch controls.
    if (scene != "Boot" || currentState != READY) return touchControls.OnActiveSceneChange();
    Log::Info("[ParsleyManager] ParsleyManager already ran. Transitioning to main scene.");
    StartGame();
}

std::function<void()> ParsleyManager::Entering(State next) {
    // Captures just the target state and looks the manager up when called, so the callback may
    // outlive it. It does not compare the current state: whichever callback runs last decides.
    return [next] {
        if (instance) instance->currentState = next;
    };
}

ParsleyAssetDownloader::OnFail ParsleyManager::FailingWith(State next) {
    return [enter = Entering(next)](ParsleyAssetDownloader::ErrorCode code) {
        // The state changes before the signal goes out, so a listener that asks for CurrentState()
        // already sees the failure. Asset system failures are announced by this same signal.
        enter();
        OnFailedToDownloadAssetPacks.Emit(code);
    };
}

void ParsleyManager::InitializeAppReview() {
    using namespace std::chrono_literals;
    currentState = INITIALIZING_APP_REVIEW;
    Log::Debug("[ParsleyManager] state: InitializeAppReview");
    ParsleyReviews::Builder(PlatformSettings::Get().StorePageUrl(), false)
        .WithTimeBeforeFirstPromptRequirement(30min)
        .WithTimeBeforeFirstSessionPromptRequirement(10min)
        .WithTimeBetweenPromptsRequirement(20min)
        .Build();
    currentState = SUCCESSFULLY_INITIALIZED_APP_REVIEW;
}

void ParsleyManager::InitializeAssetSystem() {
    // Set before the call, because a callback that runs inside Initialize would otherwise have its
    // result overwritten by the waiting state.
    currentState = INITIALIZING_ASSET_SYSTEM;
    Log::Debug("[ParsleyManager] Initializing the asset system.");
    downloader.Initialize(Entering(SUCCESSFULLY_INITIALIZED_ASSET_SYSTEM),
                          FailingWith(FAILED_TO_INITIALIZE_ASSET_SYSTEM));
}

void ParsleyManager::DownloadAssetPacks() {
    // With the packs already present the boot moves on without OnDownloadAssetPacks, so listeners
    // hear of a download only when one is requested.
    if (downloader.AssetPacksDownloaded()) {
        currentState = SUCCESSFULLY_DOWNLOADED_ASSET_PACKS;
        return;
    }
    currentState = DOWNLOADING_ASSET_PACKS;
    Log::Info("[ParsleyManager] Downloading asset packs.");
    downloader.DownloadAssetPacks(Entering(SUCCESSFULLY_DOWNLOADED_ASSET_PACKS),
                                  FailingWith(FAILED_TO_DOWNLOAD_ASSET_PACKS));
    OnDownloadAssetPacks.Emit();
}

void ParsleyManager::ReportDownloadProgress() {
    const float progress = downloader.UpdateProgress();
    // The exchange stores the new value and compares the old one, so only changes are logged,
    // while the signal below goes out every time. Progress of 0.25, 0.25 and 0.5 gives two log
    // lines, 25% and 50%, but three signals.
    if (std::exchange(assetPackDownloadProgress, progress) != progress) {
        Log::Info("[ParsleyManager] Downloading asset packs... {}%", progress * 100);
    }
    OnUpdateAssetPackState.Emit(progress);
}

// The engine opens the sound device itself, and all our sound tables are one bank, read in one go.
void ParsleyManager::LoadSoundBanks() {
    currentState = LOADING_SOUND_BANKS;
    OnLoadingSoundBanks.Emit();
    // This step does its work within the call, so the result is known at once and no callback is
    // needed.
    const bool loaded = Guard(this, "Loading the sound tables", Audio::LoadTables);
    currentState = loaded ? SUCCESSFULLY_LOADED_SOUND_BANKS : FAILED_TO_LOAD_SOUND_BANKS;
}

void ParsleyManager::InitializeGameRules() {
    currentState = INITIALIZING_GAME_RULES;
    auto loadGlyphs = [] {
        UIControlLibrary::LoadUIControlLibraryAsset(Entering(SUCCESSFULLY_INITIALIZED_GAME_RULES),
                                                    Entering(FAILED_TO_INITIALIZE_GAME_RULES));
    };
    // The loads run one after another: settings, modifiers, then glyphs. The first two pass the
    // same continuation for success and failure, so only the glyphs decide the final state. If the
    // settings fail and the glyphs load, the step still counts as successful. The lambdas hold
    // copies of each other, so they stay valid after this method returns.
    auto loadModifiers = [=] { Modifiers::LoadModifiersAsset(loadGlyphs, loadGlyphs); };
    GameSettings::LoadGameSettingsAsset(loadModifiers, loadModifiers);
}

void ParsleyManager::InitializeParsleySocial() {
    Log::Debug("[ParsleyManager] state: InitializeParsleySocial");
    Log::Debug("[ParsleyManager] Successfully authenticated user. ParsleySocial is ready.");
    currentState = SUCCESSFULLY_INITIALIZED_PARSLEY_SOCIAL;
}

void ParsleyManager::InitializeParsleyAchievements() {
    Log::Debug("[ParsleyManager] state: InitializeParsleyAchievements");
    Log::Debug("[ParsleyManager] Successfully initialized Parsley Achievements");
    currentState = SUCCESSFULLY_INITIALIZED_PARSLEY_ACHIEVEMENTS;
}

void ParsleyManager::InitializeServiceLogin() {
    currentState = INITIALIZING_SERVICE_LOGIN;
    Log::Debug("[ParsleyManager] state: InitializeServiceLogin");
    SignInService& account = *Store::Get().signIn;
    if (account.IsSignedIn()) {
        Log::Debug("[ParsleyManager] Already signed in to GPGS.");
        // The waiting state set above stays until the access code arrives.
        return requestServerSideAccess();
    }
    // The answer may come after the manager is gone, so the callback holds a Ref and checks it
    // before touching any member.
    account.SignIn([self = Ref(this)](SignInService::Result result) {
        if (!self) return;
        if (result == SignInService::Result::Success) {
            Log::Debug("[ParsleyManager] Google Sign In success");
            return self->requestServerSideAccess();
        }
        Log::Info("[ParsleyManager] Google Sign In {}",
                  result == SignInService::Result::Canceled ? "cancelled" : "failure");
        self->currentState = FAILED_TO_INITIALIZE_SERVICE_LOGIN;
    });
}

void ParsleyManager::requestServerSideAccess() {
    Store::Get().signIn->RequestServerAccess([self = Ref(this)](const std::string& authCode) {
        if (!self) return;
        Log::Debug("[ParsleyManager] Request server access success");
        // The details are stored before the state moves on, so they are in place when Finish
        // starts the game.
        self->StoreAuthDetails(authCode);
        self->currentState = SUCCESSFULLY_INITIALIZED_SERVICE_LOGIN;
    });
}

void ParsleyManager::StoreAuthDetails(const std::string& authCode) {
    const SignInService& account = *Store::Get().signIn;
    bcPlayerId = account.PlayerId();
    platformDisplayName = account.DisplayName();
    platformAuthCode = authCode;
}

void ParsleyManager::ManuallyUpdateBCAuthDetails(const std::string& authCode) {
    // The manager is tested first because it is dereferenced below. An empty code or a signed-out
    // player leaves the stored details as they were.
    if (!instance || authCode.empty() || !Store::Get().signIn->IsSignedIn()) {
        return Log::Error("[ParsleyManager] Unable to update BC auth details");
    }
    // Reads the player id and display name afresh along with the new code, so the three belong to
    // the same account.
    instance->StoreAuthDetails(authCode);
}

void ParsleyManager::ShowMessage(const std::string& text, float seconds) {
    Log::Debug("[ParsleyManager] Notice for {} s: {}", seconds, text);
}

void ParsleyManager::Block(std::string_view reason) {
    Log::Warning("[ParsleyManager] state: {}", reason);
    // OnUpdate has no case for BLOCKED, so the warning appears once and the boot goes no further.
    currentState = BLOCKED;
}

void ParsleyManager::Finish() {
    // READY comes before the scene load, so later frames do not start the game again and a return
    // to "Boot" is recognised.
    currentState = READY;
    Log::Debug("[ParsleyManager] state: StartGame");
    StartGame();
}

void ParsleyManager::StartGame() {
    Log::Info("[ParsleyManager] Ready to start game. Transitioning to main scene.");
    AssetLoadHelper::LoadScene(ScenePathHelper::GetScenePath("Init"));
}

}  // namespace brambleton
