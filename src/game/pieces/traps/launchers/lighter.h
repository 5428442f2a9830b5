#pragma once

#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;
class Collider;

/// A lighter that opens and shoots a flame, then shuts, turn and turn about; its dial shows how long each lasts.
class Lighter : public ActiveBlock {
public:
    void Describe(Fields& fields) override;

    void Act(float deltaTime) override;
    void Reset() override;

    /// Switches every collider of the flame.
    void SetLighterHazardState(bool onOff);

    bool LighterOn() const { return lighterOn; }

    Ref<Animator> animator;
    Ref<Collider> fireHazard;
    float interval = 1;  ///< Seconds open, and seconds shut, at platform speed 1.
    Ref<Object> dialHolder;

protected:
    void OnStart() override;

private:
    void TurnDial();

    float timer = 0;
    bool lighterOn = false;
};

/// Lets the lighter's animation light and put out the flame where the picture does.
class LighterAnimationEvents : public Component {
public:
    void Describe(Fields& fields) override;

    void OnLighterOn();
    void OnLighterOff();

    Ref<Lighter> lighter;
};

}  // namespace brambleton
