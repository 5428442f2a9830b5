#include "game/character/life/running_match.h"

#include "game/core/rules/game_settings.h"
#include "game/match/game_control.h"
#include "game/net/lobby_manager.h"

namespace brambleton {

namespace {

template <class T>
Ref<T> FromController(Ref<T> GameControl::*field) {
    const LobbyManager* lobby = LobbyManager::instance();
    const GameControl* controller = lobby ? lobby->CurrentGameController.Get() : nullptr;
    return controller ? controller->*field : nullptr;
}

}  // namespace

Ref<Level> RunningMatch::Layout() {
    return FromController(&GameControl::LevelLayout);
}

Ref<ZoomCamera> RunningMatch::GameCamera() {
    return FromController(&GameControl::MainCamera);
}

Ref<LivesDisplayController> RunningMatch::LivesDisplay() {
    return FromController(&GameControl::livesDisplayController);
}

bool RunningMatch::IsVersus() {
    const GameMode mode = GameSettings::GetInstance().GameMode();
    return mode == GameMode::CREATIVE || mode == GameMode::PARTY;
}

}  // namespace brambleton
