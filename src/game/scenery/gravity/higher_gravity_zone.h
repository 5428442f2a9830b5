#pragma once

#include <vector>

#include "engine/scene/objects/component.h"
#include "game/core/rules/modifiers/modifier_modes.h"

namespace brambleton {

class Character;
class Projectile;
class Sprite;

/// An area of other gravity: a character that comes in is given the inside gravity, and one that goes out the
/// outside gravity, which it keeps. Projectiles inside it fall by the gravity controller's high gravity.
class HigherGravityZone : public Component {
public:
    void Describe(Fields& fields) override;

    /// Forgets projectiles that are gone, then notes which of the flying ones are inside.
    void ManageProjectilesInZone();

    bool Holds(const Projectile& projectile) const;
    bool HasInside(const Character& character) const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStep() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// The character whose lower body or dead body this is, or null.
    static Character* CharacterOf(const Collider& collider);
    void ForceGravity(Character& character, GravityType type);
    void UpdateArrows();
    void CleanProjectiles();
    void UpdateProjectiles();

    GravityType insideGravity = GravityType::HIGH;
    GravityType outsideGravity = GravityType::LOW;
    Ref<Collider> zoneCollider;
    std::vector<Ref<Sprite>> Arrows;
    std::vector<Ref<Character>> chrsInZone;
    std::vector<Ref<Projectile>> projectilesInZone;
};

}  // namespace brambleton
