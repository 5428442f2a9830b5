#pragma once

#include <vector>

#include "engine/scene/objects/component.h"

namespace brambleton {

class Level;
class LevelStartIndicator;

/// One of the start areas of a level that has several: where characters, spectators and cursors appear while runs
/// begin there.
class LevelStartInfo : public Component {
public:
    void Describe(Fields& fields) override;

    /// Makes it the level's start, and lights its sign.
    void ApplyToLevel(Level& level);
    void Hide();

private:
    Ref<Object> StartPoint;
    Ref<Object> StartPoint2;
    std::vector<Ref<Object>> SpectatorStart;
    Ref<Object> SpectatorStartParent;
    Ref<Object> CursorSpawnPoint;
    Ref<LevelStartIndicator> Indicator;
};

}  // namespace brambleton
