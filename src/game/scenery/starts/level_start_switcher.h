#pragma once

#include <vector>

#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class Level;
class LevelStartInfo;

/// Moves the start of a level from one start area to the next as the match goes on: at every placement and sudden
/// death, and in a challenge also as each run begins.
class LevelStartSwitcher : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void OnSequenceChange();

    /// The setup that the next change applies, from 0.
    int PhaseCounter() const { return phaseCounter; }

private:
    void OnStart() override;
    void OnDestroy() override;

    std::vector<Ref<LevelStartInfo>> levelStarts;
    Ref<Level> currentLevel;
    int phaseCounter = 0;
};

}  // namespace brambleton
