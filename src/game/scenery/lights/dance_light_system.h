#pragma once

#include <deque>
#include <vector>

#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class DanceLightGroup;

/// The lights of the dance floor: one group at a time plays while the players run, and each run brings the next.
class DanceLightSystem : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void Pause();
    void Unpause();
    void EnterBuildMode();

    Ref<DanceLightGroup> Current() const { return currentDanceLightGroup; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void NewLightSequence();

    std::vector<Ref<DanceLightGroup>> danceLightGroups;
    Ref<DanceLightGroup> currentDanceLightGroup;
    std::deque<Ref<DanceLightGroup>> danceLights;
};

}  // namespace brambleton
