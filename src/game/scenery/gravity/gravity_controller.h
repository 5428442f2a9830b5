#pragma once

#include <vector>

#include "engine/scene/objects/component.h"
#include "game/core/rules/modifiers/modifier_modes.h"

namespace brambleton {

class HigherGravityZone;
class Projectile;

/// The level's own factor for each kind of gravity, and the hook that bends every projectile's gravity by the zone it
/// flies in: high inside any zone, low outside them while a zone is on, normal in a level without one.
class GravityController : public Component {
public:
    static constexpr float DEFAULT_MULTIPLIER = 1.0f;

    /// The controller of the current level, or null.
    static inline Ref<GravityController> Instance;
    /// Every enabled zone, in the order they were enabled.
    static inline std::vector<Ref<HigherGravityZone>> AllActiveZones;

    void Describe(Fields& fields) override;

    /// Multiplies the projectile's gravity scale in place.
    void CalculateProjectileGravity(Projectile& projectile, float& gravityScale) const;
    static GravityType GetGravityTypeForProjectile(const Projectile& projectile);
    /// The gravity of that kind over normal gravity, times the level's factor for it.
    float GetAppliedGravityModifier(GravityType type) const;
    float GetLevelMultiplier(GravityType type) const;
    static float GetLevelMultiplierFor(GravityType type);

    float normalGravityMultiplier = 1;
    float lowGravityMultiplier = 1;
    float highGravityMultiplier = 1;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace brambleton
