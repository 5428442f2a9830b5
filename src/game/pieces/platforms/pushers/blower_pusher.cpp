/*
 * Gathers the characters or shots that trigger callbacks report inside a wind region and pushes
 * them in the physics step. `Offer` fills a list and `OnStep` works through it: shots gain
 * velocity directly and turn with the wind, while characters are given a physics modifier. Both
 * paths first cast a box back against the wind to learn what lies between the target and the fan.
 * The list of characters is emptied after each step that runs, with the last one kept to tell who
 * came and went; shots stay listed until they leave or become inactive.
 */
#include "game/pieces/platforms/pushers/blower_pusher.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/frame/time.h"
#include "game/character/character.h"
#include "game/core/events/match_events.h"
#include "game/core/types/physics_modifier.h"
#include "game/pieces/collision/collision_tag.h"
#include "game/pieces/platforms/pushers/up_blower.h"
#include "game/pieces/projectile.h"

namespace brambleton {
namespace {

constexpr Vec2 SightBox{0.25f, 0.25f};
constexpr float SightDistance = 30;  ///< World units: further than any wind reaches.

// Compares addresses, so an empty reference in the list matches nothing.
template <class T>
bool Holds(const std::vector<Ref<T>>& held, const T& one) {
    return std::ranges::any_of(held, [&](const Ref<T>& each) { return each.Get() == &one; });
}

// Gives a zero vector for an axis of almost no length, so markers on the same spot yield no
// direction instead of a division by zero.
Vec2 Unit(Vec2 axis) {
    const float length = glm::length(axis);
    return length > 0.00001f ? axis / length : Vec2();
}

}  // namespace

REGISTER_COMPONENT(BlowerPusher);

void BlowerPusher::Describe(Fields& fields) {
    fields.Optional("strength", strength);
    fields.Optional("speedInCommonFactor", speedInCommonFactor);
    fields.Optional("distanceFactor", distanceFactor);
    fields.Optional("offcenterFactor", offcenterFactor);
    fields.Required("BlowerBase", BlowerBase);
    fields.Required("BlowerDirectionTarget", BlowerDirectionTarget);
    fields.Required("BlowerPerpendicular", BlowerPerpendicular);
    fields.Optional("layerMask", layerMask);
    fields.Optional("projectilePusher", projectilePusher);
}

void BlowerPusher::OnStart() {
    GameEventManager::ChangeListener<PauseEvent>(this, true);
}

void BlowerPusher::OnDestroy() {
    GameEventManager::ChangeListener<PauseEvent>(this, false);
}

void BlowerPusher::handleEvent(const GameEvent& event) {
    if (auto* pause = event.As<PauseEvent>()) pauseAttraction = pause->Paused;
}

// Enter and stay both lead here, and a target with several colliders can arrive more than once in
// a step, so `Holds` keeps it to one entry and one push. With `projectilePusher` set, characters
// are never looked at.
void BlowerPusher::Offer(Collider& other) {
    if (projectilePusher) {
        const Ref<Projectile> shot = other.FindInParents<Projectile>();
        if (shot && !shot->Collided() && !Holds(affectedProjectiles, *shot)) affectedProjectiles.push_back(shot);
        return;
    }
    const Ref<Character> character = other.FindInParents<Character>();
    if (character && !character->Waiting && !Holds(affectedCharacters, *character)) {
        affectedCharacters.push_back(character);
    }
}

// Characters need no removal here, because `PostPresenceSounds` empties their list at the end of
// the step.
void BlowerPusher::OnTriggerExit(Collider& other) {
    if (!projectilePusher) return;
    if (const Ref<Projectile> shot = other.FindInParents<Projectile>()) std::erase(affectedProjectiles, shot);
}

void BlowerPusher::OnStep() {
    if (pauseAttraction) return;
    const Vec2 base = BlowerBase->Position2D();
    const Vec2 axis = BlowerDirectionTarget->Position2D() - base;
    if (projectilePusher) return PushProjectiles(base, axis);
    const Vec2 across = BlowerPerpendicular->Position2D() - base;
    for (const Ref<Character>& character : affectedCharacters) {
        if (character) Blow(*character, axis, across);
    }
    // Has to follow the pushes, because it empties `affectedCharacters`.
    PostPresenceSounds();
}

void BlowerPusher::PushProjectiles(Vec2 base, Vec2 axis) {
    // Destroyed and switched-off shots go first, since the loop below uses its entries without a
    // null check.
    std::erase_if(affectedProjectiles,
                  [](const Ref<Projectile>& shot) { return !shot || !shot->IsActiveAndEnabled(); });
    const Vec2 direction = Unit(axis);
    const float length = glm::length(axis);
    for (const Ref<Projectile>& shot : affectedProjectiles) {
        const Object& object = shot->GetObject();
        const Vec2 position = object.Position2D();
        if (!SeesFan(position)) continue;

        // The shot's place on the axis as a share of its length: 1 unit along a 4 unit axis gives
        // 0.25. Behind the base it counts as 0 and past the target as 1.
        const float along = length > 0 ? glm::dot(direction, position - base) / length : 0;
        const float share = distanceFactor.Evaluate(std::clamp(along, 0.f, 1.f));
        // Paper meets the wind more with its wings than with its nose.
        const Quat turn = object.Rotation();
        // Turned into the shot's own frame, where y runs along the nose, so that the two factors
        // can weigh it, then back into the world. Strength 10 and share 0.5 over a step of 0.02 s
        // make a push of 0.1 before weighing.
        Vec3 push = glm::inverse(turn) * ToVec3(direction * share * strength * Time::StepLength, 0);
        push.x *= shot->sideAerodynamismFactor;
        push.y *= shot->headOnAerodynamismFactor;
        const Vec2 added(turn * push);
        shot->SetVelocity(shot->Velocity() + added);
        if (added != Vec2()) {
            shot->SoftRotateToTarget(Projectile::GetZRotForVelocity(added), shot->sideAerodynamismFactor * 5);
        }
    }
}

void BlowerPusher::Blow(Character& character, Vec2 axis, Vec2 across) {
    const Vec2 direction = Unit(axis);
    const Vec2 position = character.GetObject().Position2D();
    if (Shielded(position - direction, axis)) return;

    const Vec2 offset = position - BlowerBase->Position2D();
    const float along = glm::dot(axis, offset) / glm::dot(axis, axis);
    // Written as a negation so that it also catches NaN, which `along` becomes when base and
    // target coincide and the division is 0 / 0.
    if (!(along > 0)) return;  // Behind the fan, or level with it.

    const float acrossSquared = glm::dot(across, across);
    // Distance from the axis as a share of the distance to the perpendicular marker: with the
    // marker 2 units out, a character 1 unit to either side gives 2 / 4 = 0.5.
    const float sideways = acrossSquared > 0 ? std::abs(glm::dot(across, offset)) / acrossSquared : 0;
    // Moving with the wind weakens it and moving against it strengthens it. At a factor of 0.1, a
    // speed of 5 along the wind leaves half the push, and a speed of -5 makes it one and a half
    // times as strong.
    const float magnitude = (1 - glm::dot(direction, character.Velocity()) * speedInCommonFactor) *
                            distanceFactor.Evaluate(along) * strength * offcenterFactor.Evaluate(sideways);
    character.ApplyPhysicsModifier(
        PhysicsModifier(PhysicsModifier::ModType::Blackhole, magnitude, direction, Ref<Object>(&GetObject())));
}

// The box starts one unit upwind of `from` and is turned with the parent piece. The cast writes
// into the shared `hits`, so results of an earlier cast don't survive this call.
Ref<Collider> BlowerPusher::FirstHitLookingBack(Vec2 from) {
    if (!HasAxis()) return nullptr;
    const Vec2 axis = BlowerDirectionTarget->Position2D() - BlowerBase->Position2D();
    const Ref<Object> piece = GetObject().Parent();
    const OrientedBox box{from - Unit(axis), SightBox, piece ? piece->Angle() : 0};
    const int count = Physics::CastBox(box, -axis, SightDistance, {.layers = layerMask}, hits);
    return count > 0 ? Ref<Collider>(hits.front().collider) : nullptr;
}

bool BlowerPusher::SeesFan(Vec2 from) {
    const Ref<Collider> hit = FirstHitLookingBack(from);
    return hit && hit->FindInParents<UpBlower>();
}

// Goes through the hits in order until one decides: this region's own fan means a free path, a
// solid tag means a shield, and anything else is looked past. A solid piece listed after the fan
// therefore doesn't count. If nothing decides, the wind gets through.
bool BlowerPusher::Shielded(Vec2 from, Vec2 axis) {
    const Ref<Object> piece = GetObject().Parent();
    const OrientedBox box{from, SightBox, piece ? piece->Angle() : 0};
    const Ref<UpBlower> ownFan = FindInParents<UpBlower>();
    const int count = Physics::CastBox(box, -axis, SightDistance, {.layers = layerMask}, hits);
    for (int index = 0; index < count; ++index) {
        Collider& collider = *hits[index].collider;
        if (ownFan && collider.FindInParents<UpBlower>() == ownFan) return false;
        const CollisionTag* tag = CollisionTag::Of(collider);
        if (tag && tag->ContainsAnyTag(Tag::Solid)) return true;
    }
    return false;
}

// Posts a sound for characters missing since the last step and another for new ones, so someone
// who stays in the wind is announced once and not at every step.
void BlowerPusher::PostPresenceSounds() {
    for (const Ref<Character>& character : affectedCharactersLastFrame) {
        if (character && !Holds(affectedCharacters, *character)) {
            Audio::Post("SFX_Pieces_UpBlower_BlowingCharacterExit", character->GetObject());
        }
    }
    for (const Ref<Character>& character : affectedCharacters) {
        if (character && !Holds(affectedCharactersLastFrame, *character)) {
            Audio::Post("SFX_Pieces_UpBlower_BlowingCharacter", character->GetObject());
        }
    }
    affectedCharactersLastFrame = std::move(affectedCharacters);
    // A moved-from vector is valid but its contents are unspecified, so it is cleared before the
    // next callbacks add to it.
    affectedCharacters.clear();
}

}  // namespace brambleton
