/*
 * Casts a row of parallel rays between two anchors and turns what they hit into contact flags,
 * distances and surface effects. RaycastUpdate wipes the earlier results and hands hits to
 * Examine, which sorts them by their collision tag. A solid surface in sight sets the approach
 * distance and lends its motion to the reach; only within that reach does it count as touched and
 * pass its effects to the character. The results stay in the public fields until the next update,
 * so readers such as the movement step see those of the latest cast.
 */
#include "game/character/movement/character_raycaster.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/character/character.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/pieces/collision/check_colliding.h"
#include "game/pieces/collision/collision_tag.h"
#include "game/pieces/placeable.h"

namespace brambleton {
namespace {

constexpr Tag AnySolid = Tag::Solid | Tag::NotWall | Tag::SolidNotWall;

// The piece named by a CheckColliding takes precedence over the one found among the parents. The
// result is null when there is neither.
Placeable* PieceOf(const Collider& collider) {
    const CheckColliding* checker = collider.Find<CheckColliding>();
    return checker && checker->AttachedTo() ? checker->AttachedTo() : collider.FindInParents<Placeable>();
}

}  // namespace

REGISTER_COMPONENT(CharacterRaycaster);

void CharacterRaycaster::Describe(Fields& fields) {
    fields.Required("character", character);
    fields.Required("raycastStartAnchor", raycastStartAnchor);
    fields.Required("raycastEndAnchor", raycastEndAnchor);
    fields.Optional("raycastDirection", raycastDirection);
    fields.Optional("raycastLength", raycastLength);
    fields.Optional("numRays", numRays);
    fields.Optional("layerMask", layerMask);
    fields.Optional("NoPhysicsModifiersIfOnGround", NoPhysicsModifiersIfOnGround);
    fields.Optional("margin", margin);
    fields.Optional("realCollisionDistance", realCollisionDistance);
}

float CharacterRaycaster::ScaledMargin() const {
    return margin * Modifiers::GetInstance().CharacterRelativeScale();
}

void CharacterRaycaster::RaycastUpdate() {
    if (!IsEnabled()) return;
    baseMotionOfObject = {};
    lastCollisionDistance = approachDistance = NothingNear;
    Colliding = CollidingWall = CollidingHazard = CollidingSpecialButton = false;
    NumberRayHits = 0;
    // Tested after the results are cleared, so a probe switched off shows no contact instead of
    // its last one.
    if (!raycastEnabled) return;

    const float length = raycastLength * Modifiers::GetInstance().CharacterRelativeScale();
    const Vec2 start = raycastStartAnchor->Position2D();
    const Vec2 end = raycastEndAnchor->Position2D();
    origins.clear();
    for (int ray = 0; ray < numRays; ++ray) {
        // Three rays start at 0, 0.5 and 1 of the way. The lower bound of 1 keeps a single ray
        // from dividing by zero and puts it at the start anchor.
        origins.push_back(Lerp(start, end, static_cast<float>(ray) / std::max(numRays - 1, 1)));
    }
    hits.resize(origins.size());
    Physics::CastRays(origins, raycastDirection, length, {layerMask}, hits);
    for (const std::optional<CastHit>& hit : hits) {
        if (hit && hit->distance < lastCollisionDistance) Examine(*hit);
    }
}

void CharacterRaycaster::Examine(const CastHit& hit) {
    const CollisionTag* tag = CollisionTag::Of(*hit.collider);
    if (!tag || IsOwn(*hit.collider)) return;

    PhysicsModifiers pieceEffects;
    if (OnRaycastHitSolidSurface(*tag)) {
        approachDistance = std::min(approachDistance, hit.distance);
        if (Placeable* piece = PieceOf(*hit.collider)) pieceEffects = piece->GetPhysicsModifiers();
    }
    // This has to come before ContactReach, which uses the motion found here. If a piece has
    // several such effects, the last one counts.
    for (const PhysicsModifier* effect : pieceEffects) {
        if (effect->ModifierType != PhysicsModifier::ModType::BaseMotion) continue;
        baseMotionOfObject = effect->Direction * effect->Magnitude;
    }

    if (hit.distance <= ContactReach() && OnRaycastHitCollider(*tag)) {
        // A button gives way under the character, who must not be pulled after it.
        lastCollisionDistance = tag->ContainsAnyTag(Tag::SpecialButton) ? ScaledMargin() : hit.distance;
    }

    if (!Colliding || (NoPhysicsModifiersIfOnGround && character->OnGround())) return;
    for (const PhysicsModifier* effect : pieceEffects) character->ApplyPhysicsModifier(*effect);
}

float CharacterRaycaster::ContactReach() const {
    // It keeps touch with a piece that recedes; and a giant's margin must not lift it out of its own reach.
    const Vec2 receding = raycastDirection * baseMotionOfObject * Time::StepLength;
    // With a margin of 0.05 and a scale of 3, the scaled margin is 0.15, so the default reach of
    // 0.1 grows to 0.2. A scale below 1 does not shorten it.
    const float giantsShare = std::max(ScaledMargin() - margin, 0.0f);
    // Direction times motion is positive when the piece moves away along the ray; one that
    // approaches gives a negative value, which is clamped to 0.
    return realCollisionDistance + giantsShare + Clamp01(raycastDirection.y != 0 ? receding.y : receding.x);
}

bool CharacterRaycaster::IsOwn(const Collider& collider) const {
    return collider.AttachedBody() == character->chrRigidBody.Get();
}

bool CharacterRaycaster::OnRaycastHitCollider(const CollisionTag& tag) {
    if (tag.ContainsAnyTag(Tag::SpecialButton)) CollidingSpecialButton = true;
    // A hazard returns true, so its distance is recorded, but it leaves Colliding unset: by itself
    // it is not ground to stand on.
    if (tag.ContainsAnyTag(Tag::Hazard)) return CollidingHazard = true;
    if (!tag.ContainsAnyTag(AnySolid)) return false;
    Colliding = true;
    // Assigned, not accumulated: a later contact with a NotWall piece takes back the wall that an
    // earlier ray found.
    CollidingWall = tag.ContainsAnyTag(Tag::Solid) && !tag.ContainsAnyTag(Tag::NotWall);
    ++NumberRayHits;
    return true;
}

bool CharacterRaycaster::OnRaycastHitSolidSurface(const CollisionTag& tag) {
    return tag.ContainsAnyTag(AnySolid) && !tag.ContainsAnyTag(Tag::SpecialButton);
}

}  // namespace brambleton
