/*
 * Keeps the effects that pieces put on a character, together with running sums of them. Apply
 * filters an effect by its source and kind, turns a rotation into a straight push and adds it;
 * Remove and RemoveAll subtract through the same AddToSums. What is subtracted must have the
 * stored form, or a remainder stays in the sums.
 */
#include "game/character/movement/piece_effects.h"

#include "engine/scene/objects/object.h"

namespace brambleton {
namespace {

using Kind = PhysicsModifier::ModType;

constexpr int StraightBelt = 0;
constexpr int TurningBelt = 1;

bool Turns(const PhysicsModifier& effect) {
    return effect.ModifierType == Kind::Rotation ||
           (effect.ModifierType == Kind::Treadmill && effect.Mode == TurningBelt);
}

/// The straight motion that a turn gives at `position`.
PhysicsModifier Straightened(PhysicsModifier turn, Vec2 position) {
    // In a turn, `Direction` holds the centre and not a heading. With a `Magnitude` of 90 degrees
    // and the character 2 units to the right of the centre, the motion is 1.57 * (0, 2), which
    // gives a `Magnitude` of 3.14 towards (0, 1).
    const Vec2 arm = position - turn.Direction;
    const Vec2 motion = turn.Magnitude * DegreesToRadians * Vec2(-arm.y, arm.x);
    turn.ModifierType = Kind::BaseMotion;
    turn.Magnitude = glm::length(motion);
    turn.Direction = Normalized(motion);
    return turn;
}

}  // namespace

void PieceEffects::Apply(const PhysicsModifier& effect, Vec2 position) {
    // MakeRoomFor comes last because it may throw out a stored belt, which must not happen for an
    // effect that is refused anyway.
    if (!effect.Source || HasEffectFrom(*effect.Source) || !MakeRoomFor(effect, position)) return;
    physicsModifiers.push_back(Turns(effect) ? Straightened(effect, position) : effect);
    // Adds the stored form, since a raw rotation would add nothing. The turn is worked out once,
    // for the position on arrival.
    AddToSums(physicsModifiers.back(), 1);
}

bool PieceEffects::MakeRoomFor(const PhysicsModifier& effect, Vec2 position) {
    const auto first = [&](Kind kind) {
        return std::ranges::find(physicsModifiers, kind, &PhysicsModifier::ModifierType);
    };
    const auto has = [&](Kind kind) { return first(kind) != physicsModifiers.end(); };

    switch (effect.ModifierType) {
        case Kind::BaseMotion:
        case Kind::JumpForce: return !has(effect.ModifierType);
        case Kind::GroundFriction:
        case Kind::WallFriction: return !has(effect.ModifierType) && !has(Kind::Friction);
        // Combined friction counts for both ground and wall, so it is refused once both have their
        // own. With only one of them stored it is still let in.
        case Kind::Friction: return !has(Kind::Friction) && !(has(Kind::GroundFriction) && has(Kind::WallFriction));
        case Kind::Treadmill: break;
        default: return true;
    }
    if (!has(Kind::Treadmill)) return true;

    // Of two belts that run against each other, the nearer one carries the character.
    const PhysicsModifier rival = *first(Kind::Treadmill);
    const auto distance = [&](const PhysicsModifier& belt) { return std::abs(belt.Source->Position().x - position.x); };
    if (Sign(rival.Direction.x) == Sign(effect.Direction.x)) return false;
    // A tie keeps the belt that came first. With the character at x = 0, a rival at 3 gives way to
    // an opposed belt at -1, but not to one at -3. A rival whose source is gone has no distance to
    // compare and gives way at once.
    if (rival.Source && distance(rival) <= distance(effect)) return false;
    Remove(rival, true);
    return true;
}

void PieceEffects::Remove(const PhysicsModifier& effect, bool forget) {
    AddToSums(effect, -1);
    if (!forget) return;
    std::erase_if(physicsModifiers, [source = effect.Source](const auto& stored) { return stored.Source == source; });
}

void PieceEffects::RemoveAll() {
    for (const PhysicsModifier& effect : physicsModifiers) AddToSums(effect, -1);
    physicsModifiers.clear();
}

bool PieceEffects::HasEffectFrom(const Object& source) const {
    return std::ranges::any_of(physicsModifiers, [&](const auto& stored) { return stored.Source.Get() == &source; });
}

void PieceEffects::AddToSums(const PhysicsModifier& effect, float sign) {
    const float amount = sign * effect.Magnitude;

    // clang-format off
    switch (effect.ModifierType) {
        case Kind::BaseMotion: baseMotion += effect.Direction * amount; break;
        // Only the sideways part counts: a belt with `Direction` (0.8, 0.6) and `Magnitude` 5 adds
        // 4 to `baseMotion.x`.
        case Kind::Treadmill: if (effect.Mode == StraightBelt) baseMotion.x += effect.Direction.x * amount; break;
        case Kind::Blackhole: blackHole += effect.Direction * amount; break;
        case Kind::Wind: wind += effect.Direction * amount; break;
        case Kind::Gravity: gravityModifier += amount; break;
        case Kind::GroundFriction: groundFrictionModifier += amount; break;
        case Kind::WallFriction: wallFrictionModifier += amount; break;
        case Kind::Friction: groundFrictionModifier += amount; wallFrictionModifier += amount; break;
        case Kind::JumpForce: jumpForceModifier += amount; break;
        case Kind::AirInertia: airInertiaModifier += amount; break;
        case Kind::AirInertiaLeft: airInertiaModifierL += amount; break;
        case Kind::AirInertiaRight: airInertiaModifierR += amount; break;
        case Kind::Rotation: break;  // Only ever stored as the straight motion that it gives.
    }
    // clang-format on
}

}  // namespace brambleton
