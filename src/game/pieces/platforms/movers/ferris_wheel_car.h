#pragma once

#include "game/pieces/multipiece_part.h"

namespace brambleton {

/// A car of a ferris wheel, which tells its riders how the wheel moved it.
class FerrisWheelCar : public MultipiecePart {
public:
    PhysicsModifiers GetPhysicsModifiers() override { return MeasuredMotion(); }
    PhysicsModifiers GetPhysicsModifier() override { return MeasuredMotion(); }

    /// Its wheel calls this in the step hooks, for all of its cars at once, so that the cars rest there themselves.
    void RememberPosition();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    PhysicsModifiers MeasuredMotion();

    // The wheel moves it after the step hooks, so the last step's move lies between these two.
    Vec2 lastPosition;
    Vec2 lastPosition2;
};

}  // namespace brambleton
