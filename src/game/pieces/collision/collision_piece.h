#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// A trigger over a character's head. It only ever sets its flags: its owner clears them each step.
class CollisionPiece : public Component {
public:
    void Clear() { Colliding = CollidingWall = CollidingHazard = false; }

    bool Colliding = false;
    bool CollidingWall = false;  ///< A harmless solid that can be slid down.
    bool CollidingHazard = false;

private:
    void OnTriggerEnter(Collider& other) override { OnTriggerStay(other); }
    void OnTriggerStay(Collider& other) override;
};

}  // namespace brambleton
