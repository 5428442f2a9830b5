#include "game/lobby/main_menu_control.h"

#include "engine/assets/localization.h"
#include "engine/scene/time.h"
#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/player_events.h"
#include "game/core/game_state.h"
#include "game/core/player.h"
#include "game/core/player_manager.h"
#include "game/core/rules/game_settings.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller.h"
#include "game/input/controller_monitor.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/menus/elements/splashes/canvas_splash.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/tablet/screens/tablet_main_menu_home.h"

namespace brambleton {

REGISTER_COMPONENT(MainMenuControl);

void MainMenuControl::Describe(Fields& fields) {
    fields.Required("inventoryBook", inventoryBook);
    fields.Optional("startText", startText);
    fields.Optional("startTextShadow", startTextShadow);
    fields.Optional("player1Text", player1Text);
    fields.Optional("player1TextShadow", player1TextShadow);
    fields.Optional("blackFade", blackFade);
    fields.Optional("Splash", Splash);
    fields.Optional("ParsleySplash", ParsleySplash);
    fields.Optional("AudioSplash", AudioSplash);
}

void MainMenuControl::OnStart() {
    Time::SetScale(1);
    Controller::AddGlobalReceiver(this);
    GameEventManager::ChangeListener<PlayerInGameRuleEvent, DrivingPlayerRemovedEvent, ControllerConnectionEvent>(this,
                                                                                                                  true);
    skipUsed = false;

    GameState& state = GameState::GetInstance();
    if (!state.PreservePlayers) {
        PlayerManager& players = PlayerManager::GetInstance();
        for (Player* player : players.SeatedPlayers()) player->SetUseController(nullptr);
        for (int number = 1; number <= 4; ++number) players.RemovePlayer(number);
        ControllerMonitor::Instance().ClearAllJoinedControllers();
        Controller::ClearPlayersForAllControllers();
    }
    state.UsingHotSeat = false;
    state.lastLevelPlayed.clear();
}

void MainMenuControl::OnDestroy() {
    Controller::RemoveGlobalReceiver(this);
    GameEventManager::RemoveListenerFromAll(this);
}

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
    skipUsed = true;
}

void MainMenuControl::OnUpdate() {
    timeSinceLastDisabled += Time::UnscaledDelta();
    if (!skipUsed && GameSettings::GetInstance().SplashScreenOnce) SkipSplashes();
    if (startText) startText->SetText(Localization::Translate("InGameText/Start"));
    if (startTextShadow) startTextShadow->SetText(Localization::Translate("InGameText/Start"));
}

void MainMenuControl::ReceiveEvent(InputEvent& event) {
    const bool press = (event.IsPress(InputKey::Accept) || event.IsPress(InputKey::Start)) && event.Sender;
    if (SplashesOver()) {
        if (Started || !press || timeSinceLastDisabled <= disableDelay) return;
        JoinControllerToMainMenu(*event.Sender, true);
    } else if (press && !skipUsed) {
        SkipSplashes();
    }
}

void MainMenuControl::JoinControllerToMainMenu(Controller& controller, bool popupMainMenuBook) {
    PickableButton::ResetMasks();
    timeSinceLastDisabled = 0;
    ControllerMonitor::Instance().SetMainMenuController(&controller);
    StatTracker::Instance().LoadGameForMainUser();
    PlayerManager& players = PlayerManager::GetInstance();
    if (!players.FirstUserLoggedIn) players.SetFirstLogin();

    if (popupMainMenuBook) menuCursor = inventoryBook->AddMainMenuPlayer(1, 1, controller, Animals::NONE);
    GameState::GetInstance().SendStartAnalytics();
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
    GameEventManager::SendEvent(PlayerInGameRuleEvent(true, 1, false));
}

void MainMenuControl::ShowPrompt(bool shown) {
    for (Label* line : {startText.Get(), startTextShadow.Get(), player1Text.Get(), player1TextShadow.Get()}) {
        if (line) line->SetEnabled(shown);
    }
}

void MainMenuControl::handleEvent(const GameEvent& event) {
    if (const auto* rule = event.As<PlayerInGameRuleEvent>()) {
        if (rule->Entered) {
            Log::Info("[Event] entered");
            Log::Info("[Event] {}", event.ToString());
            Started = true;
            GameSettings::GetInstance().SplashScreenOnce = true;
            ShowPrompt(false);
        } else if (!Starting) {
            ReturnToPressStart();
        }
        return;
    }
    if (event.Is<DrivingPlayerRemovedEvent>()) return LeaveBook();
    if (const auto* connection = event.As<ControllerConnectionEvent>()) {
        if (!connection->Connected && menuCursor && connection->Player &&
            connection->Player == menuCursor->LocalPlayer.Get())
            LeaveBook();
    }
}

void MainMenuControl::LeaveBook() {
    GameEventManager::SendEvent(PlayerInGameRuleEvent(false, 0, true));
}

void MainMenuControl::ReturnToPressStart() {
    Log::Info("[Event] starting");
    timeSinceLastDisabled = 0;
    Started = false;
    ShowPrompt(true);
    if (menuCursor && menuCursor->LocalPlayer) {
        Player& player = *menuCursor->LocalPlayer;
        if (const Ref<Controller> controller = player.UseController()) controller->RemovePlayer(1);
        player.SetUseController(nullptr);
    }
    StatTracker::Instance().SaveGameForAllUsers();
    PlayerManager& players = PlayerManager::GetInstance();
    players.ClearAllPlayers();
    if (players.FirstUserLoggedIn) players.ClearFirstLogin(false);
    if (menuCursor) menuCursor->GetObject().Destroy();
    menuCursor = nullptr;
    ControllerMonitor::Instance().ClearAllJoinedControllers();
}

}  // namespace brambleton
