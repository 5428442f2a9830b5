#pragma once

#include <vector>

#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"
#include "game/core/state/game_mode.h"

namespace brambleton {

class LevelPortal;

/// Keeps a door shut in the game modes where its level may not be played.
class GameModePortalLock : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    /// For a lock made in code, before its start.
    void Allow(LevelPortal& portal, std::vector<GameMode> modes);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Apply(GameMode mode);
    Routine LockNextFrame(bool lock);

    Ref<LevelPortal> levelPortal;
    std::vector<GameMode> allowInModes;
    bool started = false;
};

}  // namespace brambleton
