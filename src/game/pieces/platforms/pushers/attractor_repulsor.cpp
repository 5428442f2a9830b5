/*
 * Pushes or pulls the projectiles in its list at each step and crashes those that come too near
 * the centre. Offer adds a projectile and a trigger exit removes it, while the step itself drops
 * those that have gone, been disabled or crashed. A pause event suspends the work but leaves the
 * list as it is.
 */
#include "game/pieces/platforms/pushers/attractor_repulsor.h"

#include <algorithm>

#include "engine/physics/circle_collider.h"
#include "engine/scene/frame/time.h"
#include "game/core/events/match_events.h"
#include "game/pieces/projectile.h"

namespace brambleton {

REGISTER_COMPONENT(AttractorRepulsor);

void AttractorRepulsor::Describe(Fields& fields) {
    fields.Optional("radius", radius);
    fields.Optional("innerRadius", innerRadius);
    fields.Optional("pushAccel", pushAccel);
    fields.Optional("distanceFactor", distanceFactor);
    fields.Optional("centerRotateDelay", centerRotateDelay);
}

void AttractorRepulsor::OnCreate() {
    circle = Find<CircleCollider>();
    FitCollider();
}

void AttractorRepulsor::OnStart() {
    GameEventManager::ChangeListener<PauseEvent>(this, true);
}

void AttractorRepulsor::OnDestroy() {
    // Pairs with the registration in OnStart, so that no event reaches a destroyed object.
    GameEventManager::ChangeListener<PauseEvent>(this, false);
}

void AttractorRepulsor::handleEvent(const GameEvent& event) {
    if (auto* pause = event.As<PauseEvent>()) pauseAttraction = pause->Paused;
}

void AttractorRepulsor::FitCollider() {
    if (circle && circle->Radius() != radius) circle->SetRadius(radius);
}

void AttractorRepulsor::OnUpdate() {
    FitCollider();
}

void AttractorRepulsor::Offer(Collider& other) {
    const Ref<Projectile> shot = other.FindInParents<Projectile>();
    // A projectile may be offered more than once, and a second entry would accelerate it twice in
    // one step.
    if (shot && !shot->Collided() && std::ranges::find(affectedProjectiles, shot) == affectedProjectiles.end()) {
        affectedProjectiles.push_back(shot);
    }
}

void AttractorRepulsor::OnTriggerExit(Collider& other) {
    if (const Ref<Projectile> shot = other.FindInParents<Projectile>()) std::erase(affectedProjectiles, shot);
}

void AttractorRepulsor::OnStep() {
    if (pauseAttraction) return;
    const Vec3 centre = GetObject().Position();
    // Returning true drops the projectile from the list, and false keeps it for the next step.
    std::erase_if(affectedProjectiles, [&](const Ref<Projectile>& shot) {
        if (!shot || !shot->IsActiveAndEnabled()) return true;
        const Vec3 offset = shot->GetObject().Position() - centre;
        const float distance = glm::length(offset);
        if (distance < innerRadius) {
            shot->Crash();
            return true;
        }
        // The curve is read at 0 on the rim and nears 1 towards the centre: radius 4 and distance
        // 1 give 0.75. Capping the distance keeps the input from going negative when a
        // projectile's origin lies outside the circle.
        const float share = distanceFactor.Evaluate(1 - std::min(distance, radius) / radius);
        // The offset points away from the centre, so with a positive share a positive acceleration
        // repels and a negative one attracts.
        shot->SetVelocity(shot->Velocity() + Time::StepLength * share * pushAccel * Vec2(offset / distance));
        // The heading aimed for is towards the centre, whichever way the push goes; a longer delay
        // passes a smaller rate.
        shot->SoftRotateToTarget(Projectile::GetZRotForVelocity(-Vec2(offset)), 1 / centerRotateDelay);
        return false;
    });
}

}  // namespace brambleton
