/*
 * Connects the lower layers, which know only three interfaces, with the platform's own classes.
 * One object answers questions about the platform, one passes on a player's progress, and one
 * supplies the details for signing in to the back end. They keep no state and forward each call,
 * and all three are installed during static initialization.
 */
#include "game/core/platform/platform_services.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/online/backend/platform_feature_restrictions.h"
#include "game/online/backend/session/backend_sign_in_details.h"
#include "game/platform/analytic_event.h"
#include "game/platform/asset_load_helper.h"
#include "game/platform/audio_suspender.h"
#include "game/platform/other_platforms/steam_deck.h"
#include "game/platform/parsley_manager.h"
#include "game/platform/scene_path_helper.h"
#include "game/platform/store/store.h"
#include "game/saves/profile_hooks.h"

namespace brambleton {
namespace {

/// The services of the edition that runs here, handed to the layers under the platform.
class LocalPlatformServices : public IPlatformServices {
public:
    bool BootStarted() const override { return ParsleyManager::IsInitialized(); }
    // Tells only of a request that has been started. With others still waiting in the queue it can
    // be false for a moment between two of them.
    bool AssetLoaderBusy() const override { return AssetLoadHelper::IsBusy(); }

    void LoadScene(const std::string& sceneName, std::function<void(bool loaded)> answer) override {
        // The name is turned into a path first, as the loader expects. The answer comes in a later
        // frame, with false if the scene couldn't be loaded.
        AssetLoadHelper::LoadScene(ScenePathHelper::GetScenePath(sceneName), std::move(answer));
    }
    bool AudioMuted() const override { return AudioSuspender::Muted(); }

    // Wider than `UGCRestricted`: either condition is enough, so whenever that one is true this
    // one is too.
    bool HidesUserLevels() const override {
        return PlatformFeatureRestrictions::MustHideAllUGC() || PlatformFeatureRestrictions::IsUGCRestricted();
    }
    bool UGCRestricted() const override { return PlatformFeatureRestrictions::IsUGCRestricted(); }

    void OpenVirtualKeyboard(const Cursor* cursor, int x, int y, int width, int height) override {
        SteamDeck::OpenVirtualKeyboard(cursor, x, y, width, height);
    }

    void LinkClicked(SocialLink link, const std::string& url) override { AnalyticEvent::LinkClickedEvent(link, url); }

    void MatchJoined(const std::string& lobbyGuid, bool byCode, bool crossPlatform) override {
        using Method = AnalyticEvent::JoinMethod;
        // A match is reported as joined either by code or from the list; there is no third case
        // here.
        AnalyticEvent::JoinMatchEvent(lobbyGuid, byCode ? Method::CODE : Method::LIST, crossPlatform);
    }

    // Hands out the store's own service by reference, so callers don't own it.
    SignInService& SignIn() override { return *Store::Get().signIn; }

    void UpdateSignInCode(const std::string& accessCode) override {
        ParsleyManager::ManuallyUpdateBCAuthDetails(accessCode);
    }
};

/// The platform's analytics hear of a player's progress, and the shared levels of a loaded profile.
class LocalProfileHooks final : public ProfileHooks {
public:
    void ProgressReset(float totalPlaytime, bool hadCheated) override {
        AnalyticEvent::ProgressResetEvent(totalPlaytime, hadCheated);
    }
    void CharacterUnlocked(Animals character, float totalPlaytime) override {
        AnalyticEvent::CharacterUnlockedEvent(character, totalPlaytime);
    }
    void LevelUnlocked(LevelName level, float totalPlaytime) override {
        AnalyticEvent::LevelUnlockedEvent(level, totalPlaytime);
    }
    void OutfitUnlocked(Animals forCharacter, int outfit, int totalOutfits, float totalPlaytime) override {
        AnalyticEvent::OutfitUnlocked(forCharacter, outfit, totalOutfits, totalPlaytime);
    }

    // Unlike the other hooks this one reports nothing: it passes the loaded save on so that
    // entries for missing local snapshots can be cleared from it.
    void MainUserLoaded(SaveFileData& save) override {
        UndergroundComputer::ClearMissingLocalSnapshotCodeEntries(save);
    }
};

/// The back end signs in with the account that the boot got from the store.
class LocalBackendSignInDetails final : public BackendSignInDetails {
public:
    // The same condition as `BootStarted`. The getters below ask `ParsleyManager` on each call and
    // cache nothing, so a change there shows at the next call.
    bool Ready() const override { return ParsleyManager::IsInitialized(); }
    std::string AuthCode() const override { return ParsleyManager::GetPlatformAuthCode(); }
    std::string PlayerId() const override { return ParsleyManager::GetBCPlayerId(); }
    std::string DisplayName() const override { return ParsleyManager::GetPlatformDisplayName(); }
};

// These three are handed over by reference, so they have static lifetime, and they stand above
// `installed` to be constructed before it.
LocalPlatformServices services;
LocalProfileHooks profileHooks;
LocalBackendSignInDetails backendSignInDetails;
// The commas run the three installs from left to right, and the final true merely gives the
// variable its value.
[[maybe_unused]] const bool installed = (IPlatformServices::Install(services), ProfileHooks::Install(profileHooks),
                                         BackendSignInDetails::Install(backendSignInDetails), true);

}  // namespace
}  // namespace brambleton
