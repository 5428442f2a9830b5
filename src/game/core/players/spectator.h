#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class Animator;
class Sprite;

/// The small figure that stands for a character whose player waits for their turn in a hot-seat game.
class Spectator : public Component {
public:
    /// The values of the animator's parameter "State".
    enum class SpectatorState { IDLE, VICTORY, DYING, DEAD };

    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }

    SpectatorState GetState() const { return state; }
    void SetState(SpectatorState newState);

    Ref<Sprite> SpriteRender() const { return sprite; }

private:
    void OnCreate() override;
    void SetShown(bool shown);

    SpectatorState state = SpectatorState::IDLE;
    Ref<Sprite> sprite;
    Ref<Animator> animator;
};

}  // namespace brambleton
