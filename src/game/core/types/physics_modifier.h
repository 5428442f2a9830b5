#pragma once

#include <vector>

#include "engine/scene/objects/ref.h"
#include "engine/system/math/math.h"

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

    PhysicsModifier() = default;
    PhysicsModifier(ModType modType, float magnitude, Ref<Object> source)
        : ModifierType(modType), Magnitude(magnitude), Source(source) {}
    PhysicsModifier(ModType modType, float magnitude, Vec2 direction, Ref<Object> source)
        : ModifierType(modType), Magnitude(magnitude), Direction(direction), Source(source) {}

    /// Whether it tells how a piece moves, and so also holds for whatever is attached to that piece.
    bool IsMotion() const {
        return ModifierType == ModType::BaseMotion || ModifierType == ModType::Rotation ||
               ModifierType == ModType::Treadmill;
    }

    ModType ModifierType = ModType::BaseMotion;
    float Magnitude = 0;
    Vec2 Direction;  ///< For the turning kinds, the centre in the world.
    float Elapsed = 0;
    bool Switch = false;  ///< `Mode` has changed since the producer was last asked.
    int Mode = 0;         ///< For a treadmill: 0 on the straight, 1 round the end.
    Ref<Object> Source;
};

/// A piece's own records, never null and good for as long as the piece is.
using PhysicsModifiers = std::vector<PhysicsModifier*>;

}  // namespace brambleton
