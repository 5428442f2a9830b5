#pragma once

#include <span>

#include "engine/scene/objects/component.h"
#include "game/core/types/physics_modifier.h"

namespace brambleton {

/// Lets a moving object carry the characters that touch it or its children.
/// The levels' own movers and the moving pieces carry characters themselves, so no scene needs a bare carrier.
class InheritMotion : public Component {
public:
    void Describe(Fields& fields) override;

    /// The object's present velocity, as one modifier.
    std::span<PhysicsModifier> GetPhysicsModifiers();

private:
    void OnStart() override;
    void OnStep() override;

    /// For an object that has already moved when this component's step comes: measures from one step further back.
    bool UseNewCalculationMethod = false;

    PhysicsModifier motion;
    Vec2 lastPosition;
    Vec2 lastLastPosition;
};

}  // namespace brambleton
