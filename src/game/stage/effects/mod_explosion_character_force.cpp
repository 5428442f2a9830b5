/*
 * Pushes each character whose collider enters its trigger, with an impulse that ImpulseAt works
 * out from the distance to CenterOfMass and the explosion scale in the modifiers. Pause events
 * freeze and resume its animator.
 */
#include "game/stage/effects/mod_explosion_character_force.h"

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "game/character/character.h"
#include "game/core/events/match_events.h"
#include "game/core/rules/modifiers/modifiers.h"

namespace brambleton {

namespace {

constexpr float ImpulseCooldown = 0.1f;  // Seconds.

}  // namespace

REGISTER_COMPONENT(ModExplosionCharacterForce);

void ModExplosionCharacterForce::Describe(Fields& fields) {
    fields.Required("CenterOfMass", CenterOfMass);
    fields.Optional("Strength", Strength);
    fields.Optional("extraUp", extraUp);
    fields.Optional("CenterStrengthMultiplier", CenterStrengthMultiplier);
    fields.Optional("EdgeStrengthModifier", EdgeStrengthModifier);
}

void ModExplosionCharacterForce::OnCreate() {
    GameEventManager::ChangeListener<PauseEvent>(this, true);
}

void ModExplosionCharacterForce::handleEvent(const GameEvent& event) {
    if (const auto* pause = event.As<PauseEvent>()) Find<Animator>()->SetSpeed(pause->Paused ? 0 : 1);
}

void ModExplosionCharacterForce::OnTriggerEnter(Collider& other) {
    // The collider may belong to a child object, so the character is sought among its parents;
    // anything else that enters is ignored.
    if (const Ref<Character> character = other.FindInParents<Character>()) {
        character->AddImpulse(ImpulseAt(character->GetObject().Position2D()), ImpulseCooldown, false);
    }
}

Vec2 ModExplosionCharacterForce::ImpulseAt(Vec2 position) const {
    // The scale modifier serves directly as the radius, so a larger blast both reaches further and
    // pushes harder.
    const float radius = Modifiers::GetInstance().ProjectileExplosionScale();
    const Vec2 away = position - CenterOfMass->Position2D();
    // The multiplier runs from the centre's to the edge's: with 1 and 0.5 and a radius of 2, a
    // character 1 unit away gets 0.75.
    const float falloff =
        Lerp(CenterStrengthMultiplier, EdgeStrengthModifier, InverseLerp(0, radius, glm::length(away)));
    // With Strength 10, that example gives a push of 0.75 * 2 * 10 = 15. extraUp is added
    // afterwards, so neither distance nor radius scales the lift.
    return Normalized(away) * falloff * radius * Strength + Vec2(0, extraUp);
}

}  // namespace brambleton
