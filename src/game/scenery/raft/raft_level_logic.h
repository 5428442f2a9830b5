#pragma once

#include "engine/scene/objects/component.h"
#include "game/core/events/game_event_manager.h"

namespace brambleton {

class Animator;
class KrakenTrigger;

/// Turns the raft's tide at the end of every run: high tide and night bring the bell, low tide and day take it away.
class RaftLevelLogic : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    bool HighTide() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<KrakenTrigger> krakenTrigger;
    Ref<Animator> animator;
};

}  // namespace brambleton
