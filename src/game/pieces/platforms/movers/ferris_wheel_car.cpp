/*
 * Keeps the car's two last remembered positions and turns the distance from the older one into a
 * velocity for its riders when they ask.
 */
#include "game/pieces/platforms/movers/ferris_wheel_car.h"

#include "engine/scene/frame/time.h"
#include "game/pieces/platforms/movers/measured_motion.h"

namespace brambleton {

REGISTER_COMPONENT(FerrisWheelCar);

void FerrisWheelCar::OnCreate() {
    MultipiecePart::OnCreate();
    // The magnitude starts at zero and is overwritten at each query, which relies on this one
    // entry being there.
    pms = {PhysicsModifier(PhysicsModifier::ModType::BaseMotion, 0, Vec2(), &GetObject())};
}

void FerrisWheelCar::OnStart() {
    MultipiecePart::OnStart();
    lastPosition = lastPosition2 = GetObject().Position2D();
}

void FerrisWheelCar::RememberPosition() {
    if (!IsActiveAndEnabled()) return;
    lastPosition2 = std::exchange(lastPosition, GetObject().Position2D());
}

PhysicsModifiers FerrisWheelCar::MeasuredMotion() {
    const Vec2 velocity = (GetObject().Position2D() - lastPosition2) / Time::StepLength;
    SetMeasuredMotion(pms.front(), velocity);
    return StoredModifiers();
}

}  // namespace brambleton
