#pragma once

#include <vector>

#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class CrumblingBlock;

/// Mends the crumbling platforms that a level is built with, for each new run: at every reset and free-play respawn,
/// and in the modes without rounds also as each placement begins.
class CrumblingBlockController : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void ResetCrumblingBlocks();

    const std::vector<Ref<CrumblingBlock>>& LevelBlocks() const { return levelBlocks; }

private:
    void OnStart() override;
    void OnDestroy() override;

    std::vector<Ref<CrumblingBlock>> levelBlocks;
};

}  // namespace brambleton
