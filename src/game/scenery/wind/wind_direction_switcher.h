#pragma once

#include <vector>

#include "engine/scene/objects/component.h"
#include "engine/system/math/math.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class WindArea;

/// Turns the wind of a level from run to run: each run, and each sudden death, takes the next direction of a cycle,
/// and the goal flag of that direction shows. From the placement on, the flag already shows the next run's wind.
class WindDirectionSwitcher : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void ChangeListener(bool adding);
    void OnSequenceChange();
    void UpdateGoalFlags();

    /// The place in the cycle of the next run's wind.
    int PhaseCounter() const { return phaseCounter; }

private:
    void OnStart() override;
    void OnDestroy() override;

    std::vector<Vec3> windDirections{{-1, 0, 0}, {1, 0, 0}, {0, 0, 0}};
    std::vector<Ref<Object>> goalFlags{nullptr, nullptr, nullptr};
    std::vector<Ref<WindArea>> windAreas;
    int phaseCounter = 0;
};

}  // namespace brambleton
