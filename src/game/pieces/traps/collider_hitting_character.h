#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class Character;

/// Knocks characters away in the direction in which a moving part of a piece goes.
class ColliderHittingCharacter : public Component {
public:
    void Describe(Fields& fields) override;

    /// Nothing while the part moves slower than `minimumVelocitySquared` allows.
    void AddImpulseToCharacter(Character& character, Vec2 input);

    /// For a character that has touched the part: the part's own motion is the input.
    void DeathImpulse(Character& character);

    Ref<Object> CenterOfMass;  ///< Whose motion is measured.
    bool normalizeVector = false;
    bool ignoreCom = false;  ///< Push along the input, wherever the character is.
    float minimumVelocitySquared = 40;
    float Strength = 0;
    float extraUp = 0;

private:
    void OnStart() override;
    void OnStep() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    void Touch(Collider& other);

    Vec3 previousCenterOfMass{0};
    Vec3 velocity{0};  ///< Units a second.
};

}  // namespace brambleton
