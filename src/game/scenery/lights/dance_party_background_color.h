#pragma once

#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class Animator;

/// The colour behind the dance floor, which its animator blends from a new pick each phase: one for building, one
/// for running. Each peer picks its own.
class DancePartyBackgroundColor : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

private:
    void OnStart() override;
    void OnDestroy() override;
    float DrawBlend() const;

    Ref<Animator> animator;
    int blendTreeStateCount = 1;
};

}  // namespace brambleton
