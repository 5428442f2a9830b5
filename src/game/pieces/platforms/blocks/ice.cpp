/*
 * Gives a cell of the strip a friction modifier of minus its slickness and adds it to those the
 * base class collects.
 */
#include "game/pieces/platforms/blocks/ice.h"

namespace brambleton {

REGISTER_COMPONENT(Ice);

void Ice::Describe(Fields& fields) {
    MultipiecePart::Describe(fields);
    fields.Optional("Slickness", Slickness);
}

void Ice::OnCreate() {
    MultipiecePart::OnCreate();
    pms = {PhysicsModifier(PhysicsModifier::ModType::Friction, -Slickness, &GetObject())};
}

PhysicsModifiers Ice::GetPhysicsModifier() {
    // Written anew at each call, so a Slickness changed after creation still counts; 0.9 gives
    // -0.9.
    pms.front().Magnitude = -Slickness;
    return StoredModifiers();
}

PhysicsModifiers Ice::GetPhysicsModifiers() {
    PhysicsModifiers modifiers = MultipiecePart::GetPhysicsModifiers();
    std::ranges::copy(GetPhysicsModifier(), std::back_inserter(modifiers));
    return modifiers;
}

}  // namespace brambleton
