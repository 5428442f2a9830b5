#pragma once

#include "engine/net/net_component.h"
#include "engine/system/pending.h"
#include "game/match/game_phase.h"

namespace brambleton {

class Camera;
class Level;
class LivesDisplayController;
class ZoomCamera;

/// Runs a match through its phases.
class GameControl : public NetComponent {
public:
    using GamePhase = brambleton::GamePhase;

    GamePhase NextPhase() const {
        Pending();
        return GamePhase::NONE;
    }
    void DeclareSessionDead() { Pending(); }
    void BackToMainMenu(std::optional<std::string> /*abortReason*/) { Pending(); }

    Ref<Level> LevelLayout;
    Ref<LivesDisplayController> livesDisplayController;
    Ref<ZoomCamera> MainCamera;
    Ref<Camera> UICamera;
};

}  // namespace brambleton
