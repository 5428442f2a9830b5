#pragma once

#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"

namespace brambleton {

/// Turns about the view axis, except while the game is paused or a scoreboard is up; a level reset turns it back.
class SpinObject : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void SetClockwise(bool clockwise) { Clockwise = clockwise; }

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    float Speed = 1;  ///< Sixty degrees a second for each unit.
    bool Clockwise = false;
    bool randomSpeed = false;
    float randomMin = 0;
    float randomMax = 1;
    bool paused = false;
    bool scoreboard = false;
};

}  // namespace brambleton
