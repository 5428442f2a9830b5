#pragma once

#include "game/pieces/multipiece_part.h"

namespace brambleton {

/// One cell of a slippery strip, laid over what it rests on.
class Ice : public MultipiecePart {
public:
    void Describe(Fields& fields) override;

    /// What it rests on passes its motion on; the ice adds its own slipperiness.
    PhysicsModifiers GetPhysicsModifiers() override;
    PhysicsModifiers GetPhysicsModifier() override;

    float Slickness = 0.9f;  ///< Taken off the grip of whoever stands on it.

protected:
    void OnCreate() override;
};

}  // namespace brambleton
