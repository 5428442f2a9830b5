#pragma once

#include <vector>

#include "engine/scene/objects/component.h"
#include "game/core/state/game_mode.h"

namespace brambleton {

/// Keeps its object in the level only in the listed game modes: a way across that a mode without building needs, and
/// that would make building pointless in the others. The mode is the one that the level was loaded in.
class ModeScenery : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    std::vector<GameMode> modes;
};

}  // namespace brambleton
