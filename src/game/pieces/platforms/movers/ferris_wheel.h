#pragma once

#include "game/pieces/multipiece_block.h"

namespace brambleton {

class Body;
class FerrisWheelCar;

/// A wheel that turns without stopping; its cars hang from it and keep upright.
class FerrisWheel : public MultipieceBlock {
public:
    void Describe(Fields& fields) override;
    void Validate() const override;

    RotationDirections RotationDirection() const override;
    void SetRotationDirection(RotationDirections direction) override;
    void Disable() override;
    void Place(int playerNumber, bool sendEvent = true, bool force = false) override;
    void Flip(bool sprintDown) override;
    void Act(float deltaTime) override;
    void Activate() override;
    void Reset() override;

    float RotateSpeed = 20;  ///< Degrees a second.
    bool Clockwise = true;
    std::string FerrisWheelSoundEvent;
    std::vector<Ref<Object>> PositionTargets;  ///< Points on the wheel, one for each pivot.
    Ref<Object> SpinnerNew;                    ///< The wheel itself.
    std::vector<Ref<Body>> PivotsRb;           ///< What the cars hang from.

protected:
    void OnCreate() override;
    void OnPieceStep() override;

private:
    void UpdatePlatformScales();
    void FollowTargets();

    std::vector<Ref<FerrisWheelCar>> cars;  ///< On the pivots.
};

}  // namespace brambleton
