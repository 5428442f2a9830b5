/*
 * Keeps the characters and projectiles inside a trigger in two sets and blows on them each step.
 * Admit fills the sets on trigger enter and stay, OnTriggerExit takes out whoever leaves, and
 * OnStep drops projectiles that are gone or inactive. BlowAt works out direction and strength at a
 * point; characters get the result as a modifier, while BlowOn turns it into a change of velocity.
 * A PauseEvent can stop the blowing, but the sets are still kept up meanwhile.
 */
#include "game/scenery/wind/wind_area.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/frame/time.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/types/physics_modifier.h"
#include "game/pieces/projectile.h"

namespace brambleton {
namespace {

/// Nearer than this to a black hole's centre there is no telling which way is in.
constexpr float CentreRadius = 0.01f;

}  // namespace

REGISTER_COMPONENT(WindArea);

void WindArea::Describe(Fields& fields) {
    fields.Optional("operationMode", operationMode);
    fields.Optional("blowDirection", blowDirection);
    fields.Optional("projectileBlowPower", projectileBlowPower);
    fields.Optional("projectileBlowPowerAgainstGravity", projectileBlowPowerAgainstGravity);
    fields.Optional("characterBlowPower", characterBlowPower);
    fields.Optional("blackHoleDistanceAttenuation", blackHoleDistanceAttenuation);
    fields.Optional("blackholeCenter", blackholeCenter);
}

void WindArea::OnStart() {
    GameEventManager::ChangeListener<PauseEvent>(this, true);
}

void WindArea::OnDestroy() {
    GameEventManager::ChangeListener<PauseEvent>(this, false);
}

void WindArea::handleEvent(const GameEvent& event) {
    if (const auto* pause = event.As<PauseEvent>()) pauseWind = pause->Paused;
}

bool WindArea::Holds(const Character& character) const {
    return std::ranges::any_of(affectedCharacters, [&](const Ref<Character>& in) { return in.Get() == &character; });
}

bool WindArea::Holds(const Projectile& projectile) const {
    return std::ranges::any_of(affectedProjectiles, [&](const Ref<Projectile>& in) { return in.Get() == &projectile; });
}

void WindArea::Admit(const Collider& other) {
    if (const Ref<Character> character = other.GetObject().FindInParents<Character>()) {
        // Stay events repeat this, so a character refused while Waiting is let in once that ends,
        // and the set ignores repeats.
        if (!character->Waiting) affectedCharacters.insert(character);
    } else if (const Ref<Projectile> projectile = other.GetObject().FindInParents<Projectile>()) {
        if (!projectile->Collided()) affectedProjectiles.insert(projectile);
    }
}

void WindArea::OnTriggerExit(Collider& other) {
    // Whoever leaves is let go, also while held at the start: one kept here would be blown wherever it went.
    if (const Ref<Character> character = other.GetObject().FindInParents<Character>()) {
        affectedCharacters.erase(character);
    } else if (const Ref<Projectile> projectile = other.GetObject().FindInParents<Projectile>()) {
        affectedProjectiles.erase(projectile);
    }
}

WindArea::Blow WindArea::BlowAt(Vec3 where, float strength) const {
    Blow blow{blowDirection, strength};
    if (operationMode != OperationMode::Blackhole || !blackholeCenter) return blow;
    const Vec3 inward = blackholeCenter->Position() - where;
    const float distance = glm::length(inward);
    if (distance > CentreRadius) {
        // With the centre at (3, 4, 0) and the target at the origin, the distance is 5, the
        // direction (0.6, 0.8), and the strength is scaled by the curve's value at 5. Depth counts
        // in the distance, so an offset in z makes the flat direction shorter than 1.
        blow.direction = Vec2(inward) / distance;
        blow.strength *= blackHoleDistanceAttenuation.Evaluate(distance);
    }
    return blow;
}

void WindArea::OnStep() {
    if (pauseWind) return;
    for (const Ref<Projectile>& projectile : affectedProjectiles) {
        if (!projectile || !projectile->GetObject().IsActive()) {
            // Erasing here would break the loop over the set, so these are gathered first and
            // erased after it.
            destroyedProjectiles.push_back(projectile);
            continue;
        }
        BlowOn(*projectile);
    }
    for (const Ref<Projectile>& gone : destroyedProjectiles) affectedProjectiles.erase(gone);
    destroyedProjectiles.clear();

    for (const Ref<Character>& character : affectedCharacters) {
        if (!character) continue;
        const Blow blow = BlowAt(character->GetObject().Position(), characterBlowPower);
        character->ApplyPhysicsModifier(
            PhysicsModifier(PhysicsModifier::ModType::Wind, blow.strength, blow.direction, &GetObject()));
    }
}

void WindArea::BlowOn(Projectile& projectile) const {
    Object& shot = projectile.GetObject();
    const Blow blow =
        BlowAt(shot.Position(), projectile.UseGravity ? projectileBlowPowerAgainstGravity : projectileBlowPower);
    const Vec3 push(blow.strength * blow.direction * Time::Delta(), 0);

    // A shot takes a side wind and a head wind differently, so the push is shaped along its own axes.
    const Quat turn = shot.Rotation();
    // For a shot turned 90 degrees to the left, a push of (0.2, 0) is (0, -0.2) here, which is
    // head-on; a head-on factor of 0.5 leaves (0, -0.1), and that turns back to (0.1, 0) in the
    // world.
    Vec3 local = glm::inverse(turn) * push;
    local.x *= projectile.sideAerodynamismFactor;
    local.y *= projectile.headOnAerodynamismFactor;
    const Vec2 shaped(turn * local);

    Vec2 velocity = projectile.Velocity() + shaped;
    if (!projectile.UseGravity && shaped != Vec2(0)) {
        // A shot that flies straight turns into the wind and keeps flying nose first.
        projectile.SoftRotateToTarget(Projectile::GetZRotForVelocity(shaped),
                                      projectileBlowPower * projectile.sideAerodynamismFactor);
        // The nose is read after the turn, and only the size of the sum is kept: a velocity of (0,
        // 3) with a push of (4, 0) flies on at speed 5 along the nose.
        velocity = Vec2(shot.Up()) * glm::length(velocity);
    }
    projectile.SetVelocity(velocity);
}

}  // namespace brambleton
