#pragma once

#include "game/pieces/multipiece_part.h"

namespace brambleton {

/// One tread of a treadmill's belt. It tells its riders how it moved over the last step: along, or round an end.
class TreadmillPart : public MultipiecePart {
public:
    PhysicsModifiers GetPhysicsModifiers() override { return MeasuredMotion(); }
    PhysicsModifiers GetPhysicsModifier() override { return MeasuredMotion(); }

    void CalculatePhysicsValues();

    /// For a tread put back by hand, which must not seem to have flown there.
    void ForgetMotion();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnPieceStep() override;

private:
    PhysicsModifiers MeasuredMotion();
    float LocalAngle() const;

    Vec2 lastPosition;
    Vec2 lastPosition2;
    Vec2 velocity;
    float angularVel = 0;  ///< Degrees a second.
    float lastAngle = 0;
    float lastAngle2 = 0;
};

}  // namespace brambleton
