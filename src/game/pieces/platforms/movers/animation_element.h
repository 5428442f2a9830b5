#pragma once

#include <string>

#include "engine/scene/objects/component.h"
#include "game/core/events/game_event_manager.h"

namespace brambleton {

class Animator;
class Sprite;

/// A picture that is seen, and plays its loop, only while a run is under way; building, it is hidden.
class AnimationElement : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void StartPlaying();
    void StopPlaying();

    std::string animName = "ElectricityLoop";  ///< The state it plays.

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void ChangeListener(bool adding);

    Ref<Animator> animator;
    Ref<Sprite> sprite;
    bool listening = false;
};

}  // namespace brambleton
