/*
 * Switches the gravity of characters by trigger events and keeps a list of the projectiles inside
 * by polling. Characters are changed once on the way in and once on the way out, with chrsInZone
 * as the record that prevents repeats and lights the arrows. Projectiles are not changed here: the
 * zone lists itself in GravityController::AllActiveZones while enabled, and the controller asks
 * Holds about each projectile.
 */
#include "game/scenery/gravity/higher_gravity_zone.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "engine/system/containers.h"
#include "game/character/character.h"
#include "game/pieces/collision/collision_tag.h"
#include "game/pieces/projectile.h"
#include "game/scenery/gravity/gravity_controller.h"

namespace brambleton {

REGISTER_COMPONENT(HigherGravityZone);

void HigherGravityZone::Describe(Fields& fields) {
    fields.Optional("insideGravity", insideGravity);
    fields.Optional("outsideGravity", outsideGravity);
    fields.Required("zoneCollider", zoneCollider);
    fields.Optional("Arrows", Arrows);
}

void HigherGravityZone::OnCreate() {
    for (const Ref<Sprite>& arrow : Arrows) {
        // The arrows start dark, since nobody has been noted inside yet.
        if (arrow) arrow->SetEnabled(false);
    }
}

void HigherGravityZone::OnEnable() {
    if (!Contains(GravityController::AllActiveZones, Ref<HigherGravityZone>(this)))
        GravityController::AllActiveZones.push_back(this);
}

void HigherGravityZone::OnDisable() {
    // Leaving the shared list ends the zone's say over projectiles, as the controller looks at
    // listed zones alone.
    std::erase(GravityController::AllActiveZones, Ref<HigherGravityZone>(this));
}

void HigherGravityZone::OnStep() {
    ManageProjectilesInZone();
}

// The collider needs a Player tag, an attached body and a Character on that body. Other colliders
// of the same character give null, so a hand or head crossing the edge does not switch gravity.
Character* HigherGravityZone::CharacterOf(const Collider& collider) {
    const CollisionTag* tag = CollisionTag::Of(collider);
    if (!tag || !tag->ContainsAnyTag(Tag::Player)) return nullptr;
    const Body* body = collider.AttachedBody();
    if (!body) return nullptr;
    Character* character = body->Find<Character>().Get();
    if (!character) return nullptr;
    const bool lowerBody = character->LowerBodyTrigger.Get() == &collider;
    const bool deadBody = character->DeadCollider.Get() == &collider;
    return lowerBody || deadBody ? character : nullptr;
}

void HigherGravityZone::OnTriggerEnter(Collider& other) {
    Character* character = CharacterOf(other);
    if (!character) return;
    // Two colliders of one character can count, so the second to enter finds it listed and neither
    // forces gravity nor plays the sound again.
    if (!HasInside(*character)) {
        ForceGravity(*character, insideGravity);
        chrsInZone.push_back(character);
    }
    UpdateArrows();
}

void HigherGravityZone::OnTriggerExit(Collider& other) {
    Character* character = CharacterOf(other);
    if (!character) return;
    if (HasInside(*character)) {
        ForceGravity(*character, outsideGravity);
        std::erase(chrsInZone, Ref<Character>(character));
    }
    UpdateArrows();
}

bool HigherGravityZone::HasInside(const Character& character) const {
    return Contains(chrsInZone, Ref<Character>(const_cast<Character*>(&character)));
}

// NORMAL makes no sound. The multiplier is read from the level's controller at this moment, and is
// 1 when there is none.
void HigherGravityZone::ForceGravity(Character& character, GravityType type) {
    if (type == GravityType::HIGH) Audio::Post("SFX_Level_SpaceStation_To_Hi_Gravity", GetObject());
    if (type == GravityType::LOW) Audio::Post("SFX_Level_SpaceStation_To_Lo_Gravity", GetObject());
    character.ForceGravity(type);
    character.SetForcedGravityMultiplier(GravityController::GetLevelMultiplierFor(type));
}

void HigherGravityZone::UpdateArrows() {
    // Characters that were destroyed inside send no usable exit, so their empty references go
    // first; otherwise they would keep the arrows lit.
    std::erase_if(chrsInZone, [](const Ref<Character>& character) { return !character; });
    for (const Ref<Sprite>& arrow : Arrows) {
        if (arrow) arrow->SetEnabled(!chrsInZone.empty());
    }
}

bool HigherGravityZone::Holds(const Projectile& projectile) const {
    // The cast only serves to build a Ref for comparing; the projectile is not changed.
    return Contains(projectilesInZone, Ref<Projectile>(const_cast<Projectile*>(&projectile)));
}

void HigherGravityZone::ManageProjectilesInZone() {
    // Cleaning comes first so that the update works on a list of projectiles that still exist.
    CleanProjectiles();
    UpdateProjectiles();
}

void HigherGravityZone::CleanProjectiles() {
    // Going from the back keeps the indices still to be visited valid: erasing entry 1 of 3 moves
    // entry 2 down to 1, and entry 2 has been checked already.
    for (auto entry = projectilesInZone.size(); entry-- > 0;) {
        const Ref<Projectile>& projectile = projectilesInZone[entry];
        if (!projectile || !Contains(Projectile::AllProjectiles, projectile))
            projectilesInZone.erase(projectilesInZone.begin() + static_cast<std::ptrdiff_t>(entry));
    }
}

void HigherGravityZone::UpdateProjectiles() {
    if (!zoneCollider) return;
    for (const Ref<Projectile>& projectile : Projectile::AllProjectiles) {
        if (!projectile || !projectile->UseGravity) continue;
        // The projectile's position decides, not its outline, so it counts as inside once that
        // point crosses the edge.
        const bool inside = zoneCollider->Contains(projectile->GetObject().Position2D());
        const bool listed = Contains(projectilesInZone, projectile);
        if (inside && !listed) projectilesInZone.push_back(projectile);
        if (!inside && listed) std::erase(projectilesInZone, projectile);
    }
}

}  // namespace brambleton
