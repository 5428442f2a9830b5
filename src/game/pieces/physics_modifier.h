#pragma once

#include "engine/scene/ref.h"
#include "engine/system/math.h"

namespace brambleton {

class Object;

/// An effect on the movement of a character that touches its source.
struct PhysicsModifier {
    enum class ModType {
        BaseMotion,
        Rotation,
        Gravity,
        GroundFriction,
        WallFriction,
        Friction,
        JumpForce,
        AirInertia,
        AirInertiaLeft,
        AirInertiaRight,
        Blackhole,
        Treadmill,
        Wind,
    };

    ModType ModifierType = ModType::BaseMotion;
    float Magnitude = 0;
    Vec2 Direction;  ///< For the turning kinds, the centre in the world.
    Ref<Object> Source;
};

}  // namespace brambleton
