/*
 * Measures how fast CenterOfMass moves and turns that motion into an impulse on characters that
 * touch the part. OnStep derives the velocity from the change of position; Touch and DeathImpulse
 * pass it to AddImpulseToCharacter, which pushes either along the input or along the motion, more
 * weakly the further the character is to the side.
 */
#include "game/pieces/traps/collider_hitting_character.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/character/character.h"

namespace brambleton {
namespace {

constexpr float ZeroLength = 0.00001f;
constexpr float AlongCooldown = 0.5f;  ///< Seconds.
constexpr float AwayCooldown = 0.3f;
constexpr Vec2 Up{0, 1};

Vec2 UnitOrZero(Vec2 vector) {
    const float length = glm::length(vector);
    return length <= ZeroLength ? Vec2(0) : vector / length;
}

}  // namespace

REGISTER_COMPONENT(ColliderHittingCharacter);

void ColliderHittingCharacter::Describe(Fields& fields) {
    fields.Required("CenterOfMass", CenterOfMass);
    fields.Optional("normalizeVector", normalizeVector);
    fields.Optional("ignoreCom", ignoreCom);
    fields.Optional("minimumVelocitySquared", minimumVelocitySquared);
    fields.Optional("Strength", Strength);
    fields.Optional("extraUp", extraUp);
}

void ColliderHittingCharacter::OnStart() {
    // Without this the first step would take the way from the world origin as motion and could
    // give a huge velocity.
    previousCenterOfMass = CenterOfMass->Position();
}

void ColliderHittingCharacter::OnStep() {
    const Vec3 current = CenterOfMass->Position();
    velocity = (current - previousCenterOfMass) / Time::StepLength;
    previousCenterOfMass = current;
}

void ColliderHittingCharacter::OnTriggerEnter(Collider& other) {
    Touch(other);
}

void ColliderHittingCharacter::OnCollisionEnter(const Collision& collision) {
    Touch(collision.otherCollider);
}

void ColliderHittingCharacter::Touch(Collider& other) {
    Ref<Character> character = other.FindInParents<Character>();
    if (character && !character->isGhost) AddImpulseToCharacter(*character, Vec2(velocity));
}

void ColliderHittingCharacter::DeathImpulse(Character& character) {
    AddImpulseToCharacter(character, Vec2(velocity));
}

void ColliderHittingCharacter::AddImpulseToCharacter(Character& character, Vec2 input) {
    // The test uses the measured velocity, not the input. A minimum of 40 means about 6.3 units a
    // second.
    if (glm::dot(velocity, velocity) < minimumVelocitySquared) return;

    if (ignoreCom) {
        const Vec2 along = normalizeVector ? UnitOrZero(input) : input;
        character.AddImpulse(along * Strength + Up * extraUp, AlongCooldown, false);
        return;
    }
    const Vec2 motion = UnitOrZero(Vec2(velocity));
    const Vec2 away = UnitOrZero(character.GetObject().Position2D() - Vec2(CenterOfMass->Position()));
    // The cosine of the angle between the motion and the line to the character: motion (1, 0) and
    // away (0.6, 0.8) give 0.6, so a Strength of 10 pushes with 6, and extraUp is added in full.
    // At zero or less the part is not moving toward the character.
    const float facing = glm::dot(motion, away);
    if (facing <= 0) return;
    character.AddImpulse(motion * Strength * facing + Up * extraUp, AwayCooldown, false);
}

}  // namespace brambleton
