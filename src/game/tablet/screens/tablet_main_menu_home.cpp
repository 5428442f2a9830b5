/*
 * Handles the tablet's home page: it starts a local game, leads into online play and opens outside
 * pages. Local play writes GameSettings first and then runs a routine that waits for the splash
 * and pending save operations before loading the scene. Online play either signs the player in or,
 * when already signed in, passes the online indicator's check and then opens the network menu.
 * While that menu is prepared, the indicator is told to stop mirroring the session.
 */
#include "game/tablet/screens/tablet_main_menu_home.h"

#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/system/log.h"
#include "game/core/platform/platform_services.h"
#include "game/core/platform/sign_in_service.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/core/util/save_system_protector.h"
#include "game/core/util/scene_manager_wrapper.h"
#include "game/cursors/pick_cursor.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/elements/loading_interstitial_splash.h"
#include "game/menus/outside_links.h"
#include "game/net/lobby_manager.h"
#include "game/net/lobby_manager_manager.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/online/matchmaking/region_pinger.h"
#include "game/online/matchmaking/relay_constants.h"
#include "game/tablet/screens/main_menu.h"
#include "game/tablet/screens/tablet_main_menu_online_indicator.h"
#include "game/tablet/tablet.h"
#include "game/tablet/tablet_loaded_level_screen.h"

namespace brambleton {

REGISTER_COMPONENT(TabletMainMenuHome);

namespace {

std::string LobbySoundOf(GameMode mode) {
    switch (mode) {
        case GameMode::FREEPLAY: return "Lobby_Freeplay";
        case GameMode::CREATIVE: return "Lobby_Normal";
        case GameMode::PARTY: return "Lobby_PartyMode";
        case GameMode::CHALLENGE: return "Lobby_Challenge";
    }
    return "";
}

}  // namespace

void TabletMainMenuHome::Describe(Fields& fields) {
    fields.Optional("onlineIndicator", onlineIndicator);
    fields.Optional("pleaseUpdateButton", pleaseUpdateButton);
    fields.Operation<&TabletMainMenuHome::OnClickStartGame>("OnClickStartGame");
    fields.Operation<&TabletMainMenuHome::OnClickPlayOnline>("OnClickPlayOnline");
    fields.Operation<&TabletMainMenuHome::OnClickReddit>("OnClickReddit");
    fields.Operation<&TabletMainMenuHome::OnClickTwitter>("OnClickTwitter");
    fields.Operation<&TabletMainMenuHome::OnClickDiscord>("OnClickDiscord");
    fields.Operation<&TabletMainMenuHome::OnClickStore>("OnClickStore");
    fields.Operation<&TabletMainMenuHome::OnClickFunReport>("OnClickFunReport");
    fields.Operation<&TabletMainMenuHome::OnClickBugReport>("OnClickBugReport");
    fields.Operation<&TabletMainMenuHome::OnClickPleaseUpdate>("OnClickPleaseUpdate");
}

// Until this runs there is no menu control, which OnClickStartGame allows for. The indicator is
// switched on here as well.
void TabletMainMenuHome::Initialize(IMainMenu& control) {
    mainMenuControl = &control;
    if (onlineIndicator) onlineIndicator->SetEnabled(true);
}

// Local play

void TabletMainMenuHome::OnClickStartGame(PickCursor*) {
    const Ref<LoadingInterstitialSplash> splash = LoadingInterstitialSplash::Instance();
    // startGameClicked is set below and not cleared in this class, so a second press cannot start
    // a second load. A press without a splash does not set it and can be repeated.
    if (!splash || startGameClicked) return;
    Log::Info("Starting Local Play");

    GameSettings& settings = GameSettings::GetInstance();
    // The settings are complete before the routine starts, because FadeOutAndLoad picks the lobby
    // sound from the game mode.
    settings.StartAsHost = true;
    settings.StartLocal = true;
    settings.matchInfo.reset();
    settings.SetGameMode(GameMode::FREEPLAY);
    if (mainMenuControl) mainMenuControl->MarkStarting();

    // The routine runs on LobbyManagerManager, not on this page, and is static with its own
    // reference to the object. It therefore uses none of the page's members while the scene
    // changes.
    LobbyManagerManager::Instance().StartRoutine(FadeOutAndLoad(&GetObject()));
    startGameClicked = true;
    splash->SkipOff();
    splash->FadeIn();
}

Routine TabletMainMenuHome::FadeOutAndLoad(Ref<Object> home) {
    const Ref<LoadingInterstitialSplash> splash = LoadingInterstitialSplash::Instance();
    // The splash's own setting is remembered and switched off so that it stays up during the load,
    // then put back after the last step. The splash is tested at each use because the reference
    // may have become empty between frames.
    const bool fadedOutAutomatically = splash && splash->FadesOutAutomatically();
    if (splash) splash->SetFadeOutAutomatically(false);
    while (splash && splash->State() != UISplashScreen::STATE::SHOW) co_await NextFrame();

    // Loading waits until no savefile operation is pending. std::exchange returns the old value of
    // told, so the first waiting frame logs and later ones stay silent.
    for (bool told = false; SaveSystemProtector::WaitingForSavefileOperations(); co_await NextFrame()) {
        if (!std::exchange(told, true)) Log::Info("Waiting for savefile operations to complete before starting...");
    }

    Audio::Post(LobbySoundOf(GameSettings::GetInstance().GameMode()), home.Get());
    // The load is stepped by hand, once per frame, so the line that restores the splash runs only
    // after the load is done.
    Routine load = SceneManagerWrapper::DoGentleSceneLoad(std::string(LobbyManager::TreehouseScene));
    while (load.Step()) co_await NextFrame();
    if (splash) splash->SetFadeOutAutomatically(fadedOutAutomatically);
}

// Online play

void TabletMainMenuHome::OnClickPlayOnline(PickCursor& cursor) {
    Log::Info("Going for Online Play");
    SignInService& signIn = IPlatformServices::Get().SignIn();
    // A signed-in player goes through the indicator's permission check, and only a pass opens the
    // menu. The sign-in path further down ends with a connection attempt and does not open the
    // menu, so the player presses again afterwards.
    if (signIn.IsSignedIn()) {
        if (!onlineIndicator) return;
        // The callback holds a reference and tests it, so an answer that finds the page gone
        // starts nothing.
        onlineIndicator->OnClickPlayOnlineButton([self = Ref<TabletMainMenuHome>(this)](bool passed) {
            if (passed && self) self->StartRoutine(self->OpenNetworkMenu());
        });
        return;
    }

    // Only the book is captured, since the answer may come after this call has returned. On
    // cancel, each link from book to page to tablet is tested before the help page is requested.
    signIn.SignIn([book = cursor.InventoryBookMenu](SignInService::Result result) {
        switch (result) {
            case SignInService::Result::Canceled: {
                Log::Info("[TabletMainMenuHome] Google Sign In cancelled");
                const Ref<Tablet> tablet = book && book->TabletPage ? book->TabletPage->Find<Tablet>() : nullptr;
                if (!tablet) return;
                Log::Info("Showing Help Page");
                tablet->OnSignInRequired();
                return;
            }
            case SignInService::Result::Success:
                Log::Info("[TabletMainMenuHome] Google Sign In success");
                IPlatformServices::Get().SignIn().RequestServerAccess([](const std::string& accessCode) {
                    Log::Info("[TabletMainMenuHome] Request server access success");
                    // The access code is handed over before ConnectNow, so the connection attempt
                    // starts with the new code in place. An attempt already under way is left
                    // alone.
                    IPlatformServices::Get().UpdateSignInCode(accessCode);
                    GameSparksManager* backEnd = GameSparksManager::Instance();
                    if (backEnd && !backEnd->IsConnecting()) backEnd->ConnectNow();
                });
                return;
            default: Log::Info("[TabletMainMenuHome] Google Sign In failure"); return;
        }
    });
}

Routine TabletMainMenuHome::OpenNetworkMenu() {
    if (onlineIndicator) {
        // With rechecking set, the indicator's OnUpdate no longer mirrors the session. Otherwise
        // its next frame could overwrite the spinner and the disabled button set on the line
        // below.
        onlineIndicator->SetRechecking(true);
        onlineIndicator->SetPlayOnlineButtonState(true, false);
    }
    for (bool told = false; SaveSystemProtector::WaitingForSavefileOperations(); co_await NextFrame()) {
        if (!std::exchange(told, true))
            Log::Info("Waiting for save file operations to finish before opening Network menu");
    }
    // The menu opens however the relay service answers: each step that fails is only noted.
    try {
        co_await RelayConstants::PopulateAvailableRegions();
    } catch (const std::exception& failure) {
        Log::Warning("[TabletMainMenuHome] No region list: {}", failure.what());
    }
    try {
        co_await RelayConstants::LoadDynamicConfigs();
    } catch (const std::exception& failure) {
        Log::Warning("[TabletMainMenuHome] No dynamic configuration: {}", failure.what());
    }
    try {
        co_await RegionPinger::PingAllRegions();
    } catch (const std::exception& failure) {
        Log::Warning("[TabletMainMenuHome] The regions could not be pinged: {}", failure.what());
    }

    // The menu lives in the enclosing book, so without a book or a screen page no page is turned,
    // yet the lines after this still run.
    if (const Ref<InventoryBook> book = FindInParents<InventoryBook>(); book && book->ScreenPage)
        book->TurnScreenOn(*book->ScreenPage);
    Audio::Post("UI_UPad_StartMenu_PlayOnline", GetObject());
    // Mirroring resumes here, and the indicator's next update sets the button from the session's
    // state.
    if (onlineIndicator) onlineIndicator->SetRechecking(false);
}

// Outside pages

void TabletMainMenuHome::OpenExternalLink(const std::string& url, SocialLink linkType) {
    OutsideLinks::Open(linkType, url);
}

void TabletMainMenuHome::OpenLink(SocialLink link) {
    OpenExternalLink(OutsideLinks::AddressOf(link), link);
}

void TabletMainMenuHome::OnClickFunReport(PickCursor*) {
    const std::string form = OutsideLinks::AddressOf(SocialLink::FunReport);
    // The version is appended directly to the address: an address ending in "v=" with version
    // "1.2" ends in "v=1.2". An empty address opens nothing.
    if (!form.empty()) OpenExternalLink(form + GameSettings::GetInstance().VersionNumber(), SocialLink::FunReport);
}

void TabletMainMenuHome::OnClickBugReport(PickCursor*) {
    // The form's first field takes the version; "{}" in the address marks it.
    std::string form = OutsideLinks::AddressOf(SocialLink::BugReport);
    // Only the first marker is replaced, and its length is the 2 below: "a={}&b=" with version
    // "1.2" becomes "a=1.2&b=". An address without a marker is opened unchanged.
    if (const size_t field = form.find("{}"); field != std::string::npos)
        form.replace(field, 2, GameSettings::GetInstance().VersionNumber());
    if (!form.empty()) OpenExternalLink(form, SocialLink::BugReport);
}

void TabletMainMenuHome::OnClickPleaseUpdate(PickCursor*) {
    // The address is itself a localized term, so it comes from the translations and not from
    // OutsideLinks.
    OpenExternalLink(Localization::Translate("New Version Available URL"), SocialLink::Update);
}

void TabletMainMenuHome::OnUpdate() {
    if (!pleaseUpdateButton) return;
    // The versions are compared for equality only, so any difference shows the button, whichever
    // is newer. The flag limits SetActive to the frames in which the result changes.
    const bool same = GameState::GetLocalizationVersionNumber() == GameSettings::GetInstance().VersionNumber();
    if (showingPleaseUpdate && same) {
        pleaseUpdateButton->GetObject().SetActive(false);
        showingPleaseUpdate = false;
    } else if (!showingPleaseUpdate && !same) {
        pleaseUpdateButton->GetObject().SetActive(true);
        showingPleaseUpdate = true;
    }
}

}  // namespace brambleton
