#pragma once

#include "game/pieces/active_block.h"

namespace brambleton {

class Body;

/// Rests, turns by `Degrees`, rests again, carrying whatever is glued to it. An anchor stays put and turns only its
/// `Spinner`.
class RotateBlock : public ActiveBlock {
public:
    void Describe(Fields& fields) override;

    RotationDirections RotationDirection() const override;
    void SetRotationDirection(RotationDirections direction) override;
    void EnablePlacement(bool showGuides) override;
    void Enable() override;
    void Disable() override;
    void Flip(bool sprintDown) override;
    PhysicsModifiers GetPhysicsModifiers() override;
    PhysicsModifiers GetPhysicsModifier() override;
    void Act(float deltaTime) override;
    void Activate() override;
    void Reset() override;

    float Degrees = 90;
    float RotateSpeed = 180;  ///< Degrees a second.
    float Interval = 1.5f;    ///< Seconds of rest before each turn.
    bool Clockwise = true;
    bool IsAnchor = false;
    Ref<Object> Spinner;
    std::string RotationSoundEvent;
    bool ConstantSound = false;       ///< The sound is posted once, as the block starts, instead of through every turn.
    Ref<Object> counterRotateHolder;  ///< Turned back as the block turns, so that it keeps its bearing.

private:
    void OnCreate() override;
    void OnStart() override;

    void UpdatePlacementGuides();
    void ShowSpinner(bool show);
    bool Turning() const { return rotateTime >= Interval; }
    float Sign() const { return Clockwise ? -1.0f : 1.0f; }
    void TurnBy(float delta);
    void SoundTurn(float deltaTime);

    float rotateTime = 0;  ///< Seconds rested since the last turn.
    float rotateAmt = 0;   ///< Degrees of the turn under way.
    bool real = false;     ///< It stands in the level, not in a cursor's hand or a menu.
    float placementIndicatorInitialScale = 1;
    float soundTimer = 0;
    float soundTimerInterval = 0.2f;  ///< Seconds between turn sounds.
    Ref<Body> rb;
    Ref<Body> rbSpinner;
};

}  // namespace brambleton
