/*
 * Works out what motion a piece inherits from its parents and how much the load on it weighs,
 * ending in a ratio between 1 and a set maximum.
 */
#include "game/core/rules/settings/game_settings.h"
#include "game/pieces/placeable.h"

namespace brambleton {

// Climbs the parents and keeps only motion modifiers; a piece without a parent inherits none.
PhysicsModifiers Placeable::GetPhysicsModifiers() {
    if (!ParentPiece) return {};
    PhysicsModifiers inherited = ParentPiece->GetPhysicsModifiers();
    std::erase_if(inherited, std::not_fn(&PhysicsModifier::IsMotion));
    return inherited;
}

PhysicsModifiers Placeable::StoredModifiers() {
    PhysicsModifiers modifiers;
    for (PhysicsModifier& modifier : pms) modifiers.push_back(&modifier);
    return modifiers;
}

bool Placeable::IsMobileBlock() {
    return std::ranges::any_of(GetPhysicsModifier(), &PhysicsModifier::IsMotion);
}

float Placeable::GetTotalMass() const {
    float total = Mass;
    for (const Ref<Placeable>& child : ChildPieces) {
        if (child) total += child->GetTotalMass();
    }
    return total;
}

float Placeable::calculateMassRatio() const {
    if (Mass == 0) return 1;
    // With Mass 2, a load of 4 and an influence of 0.5 this is (2 + 2) / 2 = 2. Zero mass has
    // returned already, as it cannot divide.
    const float ratio = (CarriedMass() * massInfluenceRatio + Mass) / Mass;
    return std::max(1.0f, std::min(ratio, MaximumMassSpeedRatio));
}

float Placeable::CarriedMass() const {
    if (!RadiusCalculatedMass) return std::max(GetTotalMass() - Mass, 0.0f);

    const float leverage = GameSettings::GetInstance().RadiusModifier;
    float carried = 0;
    for (const Ref<Placeable>& child : ChildPieces) {
        if (!child) continue;
        const Vec3 arm = child->MassPoint() - GetObject().Position();
        // Mass 2 at a squared distance of 5 with a modifier of 0.5 counts as 2 * (0.5 * 4 + 1) =
        // 6. At distance 1 it counts as itself. Only direct children enter this sum.
        carried += child->Mass * (leverage * (glm::dot(arm, arm) - 1) + 1);
    }
    return carried;
}

Vec3 Placeable::MassPoint() const {
    // A coin still weighs where it was placed when somebody has run off with it.
    if (HasAny(placeableTag, PlaceableTag::Coin)) return ToVec3(OriginalPosition);
    return (centerOfMass ? *centerOfMass : GetObject()).Position();
}

}  // namespace brambleton
