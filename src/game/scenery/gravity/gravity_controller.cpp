/*
 * Scales a projectile's gravity by the zone it flies in. While enabled, the controller is
 * connected to the Projectile gravity hook, which hands it a scale to multiply in place. The kind
 * of gravity comes from the shared list AllActiveZones, which the zones fill themselves, and the
 * factor from the modifiers' gravity values and the level's multiplier.
 */
#include "game/scenery/gravity/gravity_controller.h"

#include <algorithm>

#include "game/core/rules/modifiers/modifiers.h"
#include "game/pieces/projectile.h"
#include "game/scenery/gravity/higher_gravity_zone.h"

namespace brambleton {

REGISTER_COMPONENT(GravityController);

void GravityController::Describe(Fields& fields) {
    fields.Optional("normalGravityMultiplier", normalGravityMultiplier);
    fields.Optional("lowGravityMultiplier", lowGravityMultiplier);
    fields.Optional("highGravityMultiplier", highGravityMultiplier);
}

void GravityController::OnCreate() {
    Instance = this;
}

void GravityController::OnDestroy() {
    // A controller that has since taken over Instance stays in place when an older one goes.
    if (Instance.Get() == this) Instance = nullptr;
}

void GravityController::OnEnable() {
    Projectile::ModifyProjectileGravity.Connect(*this, [this](Projectile& projectile, float& gravityScale) {
        CalculateProjectileGravity(projectile, gravityScale);
    });
}

void GravityController::OnDisable() {
    Projectile::ModifyProjectileGravity.Disconnect(*this);
}

void GravityController::CalculateProjectileGravity(Projectile& projectile, float& gravityScale) const {
    gravityScale *= GetAppliedGravityModifier(GetGravityTypeForProjectile(projectile));
}

// A null entry does not count as an enabled zone. Holds reads the list that a zone refreshes in
// its own step, so the answer is as fresh as that step.
GravityType GravityController::GetGravityTypeForProjectile(const Projectile& projectile) {
    bool anyEnabled = false;
    for (const Ref<HigherGravityZone>& zone : AllActiveZones) {
        if (!zone) continue;
        anyEnabled = true;
        if (zone->Holds(projectile)) return GravityType::HIGH;
    }
    return anyEnabled ? GravityType::LOW : GravityType::NORMAL;
}

float GravityController::GetAppliedGravityModifier(GravityType type) const {
    const std::vector<float>& values = Modifiers::GetInstance().GravityValues;
    const auto index = static_cast<size_t>(type);
    // Without a usable base value to divide by, the level's factor stands alone.
    if (values.empty() || index >= values.size() || values.front() == 0) return GetLevelMultiplier(type);
    // With a first value of 2, a value of 3 for this type and a level factor of 1.5, the result is
    // 3 / 2 * 1.5 = 2.25.
    return values[index] / values.front() * GetLevelMultiplier(type);
}

float GravityController::GetLevelMultiplier(GravityType type) const {
    switch (type) {
        case GravityType::HIGH: return highGravityMultiplier;
        case GravityType::LOW: return lowGravityMultiplier;
        default: return normalGravityMultiplier;
    }
}

float GravityController::GetLevelMultiplierFor(GravityType type) {
    return Instance ? Instance->GetLevelMultiplier(type) : DEFAULT_MULTIPLIER;
}

}  // namespace brambleton
