#pragma once

#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"

namespace brambleton {

/// Beams of light that sweep round, and hold still while the game is paused.
class RotateLights : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void Pause() { rotating = false; }
    void Unpause() { rotating = true; }

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;

    float constantRotateSpeed = 0;  ///< Degrees a second.
    bool rotating = false;
};

}  // namespace brambleton
