/*
 * Derives an object's velocity from the positions it had at recent steps and reports it as a base
 * motion modifier.
 */
#include "game/core/util/inherit_motion.h"

namespace brambleton {

REGISTER_COMPONENT(InheritMotion);

void InheritMotion::Describe(Fields& fields) {
    fields.Optional("UseNewCalculationMethod", UseNewCalculationMethod);
}

void InheritMotion::OnStart() {
    motion.ModifierType = PhysicsModifier::ModType::BaseMotion;
    motion.Source = &GetObject();
    // Both start at the present position, so the first reading is not a leap from the origin.
    lastPosition = lastLastPosition = GetObject().Position2D();
}

void InheritMotion::OnStep() {
    lastLastPosition = std::exchange(lastPosition, GetObject().Position2D());
}

std::span<PhysicsModifier> InheritMotion::GetPhysicsModifiers() {
    // If the object moved before `OnStep`, `lastPosition` already equals its present position and
    // would give zero velocity.
    const Vec2 reference = UseNewCalculationMethod ? lastLastPosition : lastPosition;
    const Vec2 velocity = (GetObject().Position2D() - reference) / Time::StepLength;
    motion.Magnitude = glm::length(velocity);
    motion.Direction = Normalized(velocity);
    return {&motion, 1};
}

}  // namespace brambleton
