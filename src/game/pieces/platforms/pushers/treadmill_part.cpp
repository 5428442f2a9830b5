/*
 * Measures how a tread moved between its last two piece steps and passes that on as a physics
 * modifier. `OnPieceStep` shifts the pairs of positions and angles, and a request for the modifier
 * works out velocity and turn rate from them. A tread that turned is reported by its centre and
 * turn rate, any other by its velocity.
 */
#include "game/pieces/platforms/pushers/treadmill_part.h"

#include "engine/scene/frame/time.h"
#include "game/pieces/platforms/movers/measured_motion.h"

namespace brambleton {

REGISTER_COMPONENT(TreadmillPart);

namespace {

using Kind = PhysicsModifier::ModType;

/// Degrees a second below which a tread counts as running straight.
constexpr float LeastTurn = 0.001f;

constexpr int Straight = 0;
constexpr int Turning = 1;

}  // namespace

void TreadmillPart::OnCreate() {
    MultipiecePart::OnCreate();
    pms = {PhysicsModifier(Kind::Treadmill, 0, Vec2(), &GetObject())};
}

void TreadmillPart::OnStart() {
    MultipiecePart::OnStart();
    // Without this the first measurement would start from the origin instead of from where the
    // tread stands.
    ForgetMotion();
}

// Makes both samples equal, so the next measurement before a step gives no motion at all.
void TreadmillPart::ForgetMotion() {
    lastPosition = lastPosition2 = GetObject().Position2D();
    velocity = {};
    lastAngle = lastAngle2 = LocalAngle();
}

void TreadmillPart::OnPieceStep() {
    lastPosition2 = lastPosition;
    lastPosition = GetObject().Position2D();
    lastAngle2 = lastAngle;
    lastAngle = LocalAngle();
}

float TreadmillPart::LocalAngle() const {
    const float degrees = ToEuler(GetObject().LocalRotation()).z;
    // Brings negative angles into the range from 0 to 360: -90 becomes 270.
    return degrees < 0 ? degrees + 360 : degrees;
}

void TreadmillPart::CalculatePhysicsValues() {
    velocity = (lastPosition - lastPosition2) / Time::StepLength;
    float turned = lastAngle - lastAngle2;
    // Takes the short way round when the angle passes zero: from 359 to 1 the difference is -358,
    // which becomes 2.
    if (turned > 180) turned -= 360;
    if (turned < -180) turned += 360;
    angularVel = turned / Time::StepLength;
    const Ref<Object> parent = GetObject().Parent();
    if (parent && parent->LocalScale().x < 0) angularVel = -angularVel;
}

PhysicsModifiers TreadmillPart::MeasuredMotion() {
    CalculatePhysicsValues();
    PhysicsModifier& motion = pms.front();
    const int mode = std::abs(angularVel) > LeastTurn ? Turning : Straight;
    // Has to be compared before `Mode` is overwritten; it marks a change between running straight
    // and turning.
    motion.Switch = motion.Mode != mode;
    motion.Mode = mode;
    if (mode == Turning) {
        // For a turning tread `Direction` holds the centre of the turn, not a direction, and
        // `Magnitude` holds degrees a second.
        motion.Direction = GetObject().Position2D();
        motion.Magnitude = angularVel;
    } else {
        SetMeasuredMotion(motion, velocity);
    }
    return StoredModifiers();
}

}  // namespace brambleton
