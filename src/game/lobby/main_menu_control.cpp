/*
 * Runs the title scene from three sides: updates, controller input and game events. OnStart resets
 * players and settings and registers for input and events; OnUpdate then shows the press-start
 * prompt or, once, the automatic host or join. A press during the splashes skips them, and a later
 * one goes through JoinControllerToMainMenu, which opens the book and sends a
 * PlayerInGameRuleEvent. The scene hears that event itself, and handleEvent is what sets Started
 * or goes back to the prompt. Starting, processingInviteEvent and the static timeSinceLastDisabled
 * decide whether a join or a return is taken.
 */
#include "game/lobby/main_menu_control.h"

#include "engine/anim/animator.h"
#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/scene/frame/time.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/player_events.h"
#include "game/core/players/player.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/core/util/save_system_protector.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller.h"
#include "game/input/controller_disconnect.h"
#include "game/input/controller_monitor.h"
#include "game/input/glyphs/multi_controller_button.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/quickstart/quickstarttreehouse.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/menus/elements/splashes/canvas_splash.h"
#include "game/net/lobby_manager_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/platform/rich_presence_manager.h"
#include "game/platform/store/parsley_reviews.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/tablet/screens/tablet_main_menu_home.h"

namespace brambleton {

REGISTER_COMPONENT(MainMenuControl);

namespace {

/// The value of the music switch under which the shared menu tune plays the title's own.
constexpr const char* TitleTune = "Main_Menu";

}  // namespace

// Every field is optional, so the other methods test each of these references before they use it.
void MainMenuControl::Describe(Fields& fields) {
    fields.Optional("inventoryBook", inventoryBook);
    fields.Optional("startText", startText);
    fields.Optional("startTextShadow", startTextShadow);
    fields.Optional("hostWaitingLine", hostWaitingLine);
    fields.Optional("clientWaitingLine", clientWaitingLine);
    fields.Optional("player1Text", player1Text);
    fields.Optional("player1TextShadow", player1TextShadow);
    fields.Optional("blackFade", blackFade);
    fields.Optional("Splash", Splash);
    fields.Optional("ParsleySplash", ParsleySplash);
    fields.Optional("AudioSplash", AudioSplash);
    fields.Optional("specialInviteMessageText", specialInviteMessageText);
    fields.Optional("loadingSpinner", loadingSpinner);
    fields.Optional("CameraAnimator", CameraAnimator);
    fields.Optional("JoinButton", JoinButton);
}

void MainMenuControl::OnStart() {
    if (!inventoryBook) inventoryBook = Scene::Find<InventoryBook>(Inactive::Include);
    Time::SetScale(1);
    StatTracker::Instance();
    if (JoinButton) JoinButton->GetObject().SetActive(false);
    RichPresenceManager::Instance().SetDefaultPresenceString(nullptr);

    // Global, because at the title no player owns a controller yet. OnDestroy takes back both this
    // and the event listeners.
    Controller::AddGlobalReceiver(this);
    GameEventManager::ChangeListener<PlayerInGameRuleEvent, DrivingPlayerRemovedEvent, ControllerConnectionEvent,
                                     LobbyLeftEvent>(this, true);
    skipUsed = false;
    ResetLocalPlayers();
    ClearLobbyLeftovers();
    ShowInviteMessage(false);

    // The switch is set before the music starts, so that the shared tune begins with the title's
    // variant.
    Audio::SetSwitch("Menus", TitleTune);
    Audio::Post("MUS_Menu_Start", GetObject());
    Audio::Post("SFX_Lobby_Stop", GetObject());  // Whatever level the players left, the title has no ambience.
    quickstarttreehouse::StartFromCommandLine();
}

// Three cases: players not preserved, where all go; players back from the couch, where shared
// controllers are reduced to one player; and players preserved without the couch, where nothing is
// touched. UsingHotSeat is cleared in each case, so the next start doesn't trim the controllers
// again.
void MainMenuControl::ResetLocalPlayers() {
    GameState& state = GameState::GetInstance();
    PlayerManager& players = PlayerManager::GetInstance();
    if (!state.PreservePlayers) {
        for (Player* player : players.SeatedPlayers()) player->SetUseController(nullptr);
        for (int number = 1; number <= 4; ++number) players.RemovePlayer(number);
        ControllerMonitor::Instance().ClearAllJoinedControllers();
        Controller::ClearPlayersForAllControllers();
        ControllerDisconnect::ClearAllPrompts();
    } else if (state.UsingHotSeat) {
        // Back from the couch: each controller goes on serving only the player whose number it was given.
        for (Player* player : players.SeatedPlayers()) {
            const Ref<Controller> controller = player->UseController();
            // The controller is taken off the player, emptied and given back, which drops the
            // others who shared it. A player whose number the controller doesn't serve loses it
            // and is removed.
            if (controller && controller->ControlsPlayer(player->Number)) {
                player->SetUseController(nullptr);
                controller->ClearPlayers();
                player->SetUseController(controller.Get());
            } else {
                player->SetUseController(nullptr);
                players.RemovePlayer(player->Number);
            }
        }
    }
    state.UsingHotSeat = false;
}

// Lobby players are only marked here, inactive ones included; LobbyManagerManager does the
// removing. The rest resets state that outlives the scene and would otherwise reach the next
// lobby.
void MainMenuControl::ClearLobbyLeftovers() {
    for (LobbyPlayer* lobbyPlayer : Scene::FindAll<LobbyPlayer>(Inactive::Include))
        LobbyManagerManager::Instance().MarkLobbyPlayerToRemove(*lobbyPlayer);
    GameEventManager::SendEvent(ClearChatEvent{});

    GameState& state = GameState::GetInstance();
    state.lastLevelPlayed.clear();
    state.guaranteedUnlocks.clear();
    GameSettings::GetInstance().ResetModsToDefaults();
    LevelSelectController::ClearLastLobbyRulesetCopy();
    SaveSystemProtector::UnProtect();
}

void MainMenuControl::OnDestroy() {
    Controller::RemoveGlobalReceiver(this);
    GameEventManager::RemoveListenerFromAll(this);
}

// A splash the scene doesn't have counts as over. ParsleySplash isn't asked, so it never holds
// back a join, though SkipSplashes skips it too.
bool MainMenuControl::SplashesOver() const {
    const auto over = [](const Ref<CanvasSplash>& splash) {
        return !splash || splash->State() == UISplashScreen::STATE::HIDE;
    };
    return over(blackFade) && over(Splash) && over(AudioSplash);
}

void MainMenuControl::SkipSplashes() {
    for (CanvasSplash* splash : {blackFade.Get(), Splash.Get(), ParsleySplash.Get(), AudioSplash.Get()}) {
        if (splash) splash->Skip();
    }
    // Set even if no splash exists. Only OnStart clears it, so the splashes are skipped at most
    // once per start of the scene.
    skipUsed = true;
}

void MainMenuControl::OnUpdate() {
    // Unscaled, so the wait before the next join runs on whatever the time scale is.
    timeSinceLastDisabled += Time::UnscaledDelta();
    // SplashScreenOnce is set when a player enters the book or an automatic join begins. On a
    // later visit to the title the first update therefore skips the splashes.
    if (!skipUsed && GameSettings::GetInstance().SplashScreenOnce) {
        SkipSplashes();
        // The request is made while the log's argument is evaluated; removing the log line would
        // remove the request as well.
        Log::Info("In-app review: {}", ParsleyReviews::RequestInAppReview());
    }
    LobbyManagerManager::OnMainMenuUpdate();

    const GameState& state = GameState::GetInstance();
    // ShowAutoJoin sets processingInviteEvent, so it runs for one update and later ones come to
    // UpdatePrompt. That goes on setting the texts, but the labels stay disabled until
    // ShowPrompt(true).
    if (processingInviteEvent || !(state.autoStartHosting || state.autoJoinInvitedGame)) {
        UpdatePrompt();
    } else {
        ShowAutoJoin();
    }
}

// Sets the texts and the waiting lines; whether the prompt labels are visible is left to
// ShowPrompt. If the matchmaker waits for a controller and this peer doesn't own the lobby, the
// prompt is "Network/Join Game" and only clientWaitingLine shows. If it doesn't wait, both lines
// are hidden.
void MainMenuControl::UpdatePrompt() {
    const bool waiting = Matchmaker::Instance().WaitingForController();
    const std::string prompt = Localization::Translate(waiting ? "Network/Join Game" : "InGameText/Start");
    if (startText) startText->SetText(prompt);
    if (startTextShadow) startTextShadow->SetText(prompt);
    if (JoinButton) JoinButton->GetObject().SetActive(waiting);
    const bool hosting = Matchmaker::Instance().IsLobbyOwner();
    if (hostWaitingLine) hostWaitingLine->SetActive(waiting && hosting);
    if (clientWaitingLine) clientWaitingLine->SetActive(waiting && !hosting);
}

void MainMenuControl::ShowAutoJoin() {
    ShowPrompt(false);
    GameSettings::GetInstance().SplashScreenOnce = true;
    // Must be set before the matchmaker is called: OnLeaveLobbyCalled ignores a lost lobby without
    // it, and a failure reported during that call would have its reset overwritten if it were set
    // afterwards.
    processingInviteEvent = true;
    if (specialInviteMessageText) {
        specialInviteMessageText->SetText(Localization::Translate(GameState::GetInstance().autoStartHosting
                                                                      ? "Network/HostingWithDefaultSettings"
                                                                      : "Network/JoiningGameDotDotDot"));
    }
    ShowInviteMessage(true);
    Matchmaker::Instance().OnReadyToAutoJoin(*this);
}

// Leaving a lobby counts as a failure only while an automatic host or join is under way.
void MainMenuControl::OnLeaveLobbyCalled() {
    if (processingInviteEvent) OnAutoJoinFailed();
}

void MainMenuControl::OnAutoJoinFailed() {
    GameState& state = GameState::GetInstance();
    // Both requests are dropped along with processingInviteEvent. If one stayed set, the next
    // update would start the automatic join again.
    state.autoJoinInvitedGame = false;
    state.autoStartHosting = false;
    processingInviteEvent = false;
    ShowPrompt(true);
    ShowInviteMessage(false);
    ForgetPlayers();
}

// Shared by a failed automatic join and the return to the prompt. Clearing the first login lets
// the next controller that joins become the first user again.
void MainMenuControl::ForgetPlayers() {
    PlayerManager& players = PlayerManager::GetInstance();
    players.ClearAllPlayers();
    if (players.FirstUserLoggedIn) players.ClearFirstLogin(false);
    ControllerMonitor::Instance().ClearAllJoinedControllers();
}

// While a splash still shows, a press can only skip, never join, and further presses do nothing
// until the splashes report HIDE. After that a join needs more than disableDelay since the last
// one or the last return: at 1.0 seconds exactly the press is still dropped.
void MainMenuControl::ReceiveEvent(InputEvent& event) {
    const bool press = (event.IsPress(InputKey::Accept) || event.IsPress(InputKey::Start)) && event.Sender;
    if (SplashesOver()) {
        if (Started || processingInviteEvent || !press || timeSinceLastDisabled <= disableDelay) return;
        JoinControllerToMainMenu(*event.Sender, true);
    } else if (press && !skipUsed) {
        SkipSplashes();
    }
}

// Makes the controller the menu's own and loads the main user's save, then takes one of two ways:
// into a waiting lobby as a player, or into the book. Started isn't set here but in handleEvent,
// through the event sent at the end.
void MainMenuControl::JoinControllerToMainMenu(Controller& controller, bool popupMainMenuBook) {
    PickableButton::ResetMasks();
    timeSinceLastDisabled = 0;
    ControllerMonitor::Instance().SetMainMenuController(&controller);
    if (GameSparksManager* backend = GameSparksManager::Instance()) backend->WakeUp();
    StatTracker::Instance().LoadGameForMainUser();
    PlayerManager& players = PlayerManager::GetInstance();
    if (!players.FirstUserLoggedIn) players.SetFirstLogin();

    if (Matchmaker::Instance().WaitingForController()) {
        // The matchmaker goes on into the treehouse once it sees a player.
        if (!ControllerDisconnect::AnyPlayerUsingController(&controller)) players.AddPlayer(&controller);
        return;
    }

    if (popupMainMenuBook && inventoryBook)
        menuCursor = inventoryBook->AddMainMenuPlayer(1, 1, controller, Animals::NONE);
    GameState::GetInstance().SendStartAnalytics();
    // Without a book there is no cursor, and without the popup the caller wants only the login and
    // the save. Neither case sends the event, so Started stays as it was.
    if (!menuCursor || !popupMainMenuBook) return;

    inventoryBook->Show(false);
    inventoryBook->GotoPage(PageTypes::TabletInterface, false, false);
    inventoryBook->backPage = 1;
    inventoryBook->backEnabled = true;
    if (inventoryBook->TabletPage) {
        if (const Ref<TabletMainMenuHome> home =
                inventoryBook->TabletPage->FindInChildren<TabletMainMenuHome>(Inactive::Include))
            home->Initialize(*this);
    }
    // Sent last, when page and home screen are ready, because the listeners react to it as the
    // player's entry; this class then sets Started and hides the prompt.
    GameEventManager::SendEvent(PlayerInGameRuleEvent(true, 1, false));
}

void MainMenuControl::ShowPrompt(bool shown) {
    for (Label* line : {startText.Get(), startTextShadow.Get(), player1Text.Get(), player1TextShadow.Get()}) {
        if (line) line->SetEnabled(shown);
    }
}

// Sets both the component and its object, so the message comes up even if the scene saved either
// of them switched off.
void MainMenuControl::ShowInviteMessage(bool shown) {
    if (specialInviteMessageText) {
        specialInviteMessageText->SetEnabled(shown);
        specialInviteMessageText->GetObject().SetActive(shown);
    }
    if (loadingSpinner) {
        loadingSpinner->SetEnabled(shown);
        loadingSpinner->GetObject().SetActive(shown);
    }
}

void MainMenuControl::handleEvent(const GameEvent& event) {
    if (event.Is<LobbyLeftEvent>()) return OnLeaveLobbyCalled();
    if (const auto* rule = event.As<PlayerInGameRuleEvent>()) {
        if (rule->Entered) {
            Log::Info("[Event] entered");
            Log::Info("[Event] {}", event.ToString());
            Started = true;
            GameSettings::GetInstance().SplashScreenOnce = true;
            ShowPrompt(false);
            // With Starting set, the event changes nothing: Started stays true, the players are
            // kept and the camera holds its place.
            ShowInviteMessage(false);
        } else if (!Starting) {
            ReturnToPressStart();
        }
        if (CameraAnimator) CameraAnimator->SetBool("Start", Started);
        return;
    }
    if (event.Is<DrivingPlayerRemovedEvent>()) return LeaveBook();
    if (const auto* connection = event.As<ControllerConnectionEvent>()) {
        // Only the loss of the controller whose player drives the menu cursor closes the book;
        // other controllers may come and go.
        if (!connection->Connected && menuCursor && connection->Player &&
            connection->Player == menuCursor->LocalPlayer.Get())
            LeaveBook();
    }
}

// Leaves by event instead of calling ReturnToPressStart directly, so that other listeners hear it
// too; MainMenuOnlineIndicator clears its ban notice on it.
void MainMenuControl::LeaveBook() {
    GameEventManager::SendEvent(PlayerInGameRuleEvent(false, 0, true));
}

void MainMenuControl::ReturnToPressStart() {
    Log::Info("[Event] starting");
    // Restarts the wait, so the press that closed the book can't join again at once.
    timeSinceLastDisabled = 0;
    Started = false;
    ShowPrompt(true);
    ShowInviteMessage(false);
    // The controller is released through the cursor's player, so this has to come before the
    // cursor is destroyed and the players are cleared.
    if (menuCursor && menuCursor->LocalPlayer) {
        Player& player = *menuCursor->LocalPlayer;
        if (const Ref<Controller> controller = player.UseController()) controller->RemovePlayer(1);
        player.SetUseController(nullptr);
    }
    // Saved while the users are still known; ForgetPlayers below clears the players and the first
    // login.
    StatTracker::Instance().SaveGameForAllUsers();
    if (menuCursor) menuCursor->GetObject().Destroy();
    menuCursor = nullptr;
    ForgetPlayers();
}

}  // namespace brambleton
