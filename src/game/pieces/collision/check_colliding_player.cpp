/*
 * Sorts what a body part touches into hazards, pits and carriers of effects. Each contact goes
 * through Touch, which records a hazard or pit with its cause, point and player number, and then
 * passes physics modifiers and impulses on to the associated character. OnStep moves the Colliding
 * and Hazard flags to their LastFrame twins and clears them, while the details of a hazard stay
 * until the next one overwrites them, so they are to be read together with the flags.
 */
#include "game/pieces/collision/check_colliding_player.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "game/character/character.h"
#include "game/core/util/inherit_motion.h"
#include "game/pieces/collision/collision_tag.h"
#include "game/pieces/placeable.h"
#include "game/pieces/projectile.h"
#include "game/pieces/traps/collider_hitting_character.h"
#include "game/pieces/traps/honey/bee_swarm.h"
#include "game/pieces/traps/launchers/projectile_launcher.h"
#include "game/stage/effects/drown_component.h"

namespace brambleton {
namespace {

Tag MaskOf(const Object& object, const CollisionTag* tag) {
    if (!tag) tag = object.Find<CollisionTag>();
    // An object without a CollisionTag counts as having an empty mask: it is not exempt from
    // passing on modifiers, and it gives no impulse.
    return tag ? tag->bitMask : Tag::None;
}

}  // namespace

REGISTER_COMPONENT(CheckCollidingPlayer);

void CheckCollidingPlayer::Describe(Fields& fields) {
    fields.Optional("AssociatedCharacter", AssociatedCharacter);
    fields.Optional("checkTagMask", checkTagMask);
    fields.Optional("ignoreTagMask", ignoreTagMask);
    fields.Optional("mainColliders", mainColliders);
    fields.Optional("claw", claw);
}

void CheckCollidingPlayer::OnCreate() {
    tagComparer.Initialize(Find<CollisionTag>()->bitMask, checkTagMask, ignoreTagMask);
}

void CheckCollidingPlayer::OnStart() {
    const std::vector<Ref<Collider>> colliders = FindAllInChildren<Collider>();
    for (int i = 0; i < Count(colliders); ++i) {
        // Each pair is taken once: for three colliders (1,0), (2,0) and (2,1). Without this the
        // body's own colliders could touch one another.
        for (int j = 0; j < i; ++j) Physics::IgnorePair(*colliders[i], *colliders[j]);
    }
}

void CheckCollidingPlayer::OnStep() {
    CollidingLastFrame = std::exchange(Colliding, false);
    HazardLastFrame = std::exchange(Hazard, false);
}

void CheckCollidingPlayer::Enable() {
    for (const Ref<Collider>& collider : mainColliders) collider->SetEnabled(true);
    collidersOn = true;
}

void CheckCollidingPlayer::Disable() {
    for (const Ref<Collider>& collider : mainColliders) collider->SetEnabled(false);
    DisableClaw();
    collidersOn = false;
}

void CheckCollidingPlayer::EnableClaw() {
    // Does nothing unless Enable has run since the last Disable; Enable itself leaves the claw as
    // it is.
    if (claw && collidersOn) claw->SetEnabled(true);
}

void CheckCollidingPlayer::DisableClaw() {
    if (claw) claw->SetEnabled(false);
}

void CheckCollidingPlayer::OnCollisionEnter(const Collision& collision) {
    Touch(collision.otherCollider);
}

void CheckCollidingPlayer::OnCollisionStay(const Collision& collision) {
    Touch(collision.otherCollider);
}

void CheckCollidingPlayer::Touch(Collider& other) {
    if (AssociatedCharacter && !AssociatedCharacter->Active) return;

    const CollisionTag* tag = CollisionTag::Of(other);
    bool isHazard = false;
    // An ignored tag ends it here, before DeathPit is reset or effects are passed. An untagged
    // object goes on: it is no hazard, but its piece can still modify the character.
    if (tag && tagComparer.DoTagMatch(tag->bitMask, isHazard)) return;

    Object& object = other.GetObject();
    DeathPit = false;
    // The hazard test comes first, so an object that matches both is reported as a hazard and not
    // as a pit.
    if (isHazard) {
        ReportHazard(object);
    } else if (tag && tag->ContainsAnyTag(Tag::Deathpit)) {
        ReportPit(object);
    }
    PassPhysicsModifier(object, tag);
    PassImplus(object, tag);
}

void CheckCollidingPlayer::ReportHazard(const Object& hazard) {
    Colliding = Hazard = true;
    HazardPoint = hazard.Position();
    if (Ref<Placeable> piece = hazard.FindInParents<Placeable>()) {
        Blame(piece->KillCause(), piece->placedByPlayerNumber);
    } else if (Ref<Projectile> shot = hazard.Find<Projectile>()) {
        // A shot whose LaunchedFrom is null is put down to the world, but keeps the number of the
        // player who placed it.
        Blame(shot->LaunchedFrom ? shot->LaunchedFrom->KillCause() : DeathCause::Of(DeathKind::World),
              shot->placedByPlayerNumber);
    } else if (Ref<BeeSwarm> swarm = hazard.FindInParents<BeeSwarm>()) {
        Blame(swarm->KillCause, swarm->placedByPlayerNumber);
    } else {
        Blame(DeathCause::Of(DeathKind::World), 0);
    }
}

void CheckCollidingPlayer::ReportPit(const Object& pit) {
    // A pit sets Hazard but not Colliding, and the point is that of the body part, not of the pit.
    DeathPit = Hazard = true;
    HazardPoint = GetObject().Position();
    Ref<DrownComponent> liquid = pit.Find<DrownComponent>();
    Blame(DeathCause::Of(!liquid ? DeathKind::Falling : liquid->isLava ? DeathKind::Lava : DeathKind::Drowning), 0);
}

void CheckCollidingPlayer::Blame(DeathCause cause, int playerNumber) {
    HazardCause = std::move(cause);
    HazardPlacedByPlayer = playerNumber;
}

void CheckCollidingPlayer::PassPhysicsModifier(Object& object, const CollisionTag* tag) {
    if (!AssociatedCharacter || HasAny(MaskOf(object, tag), Tag::NoPhysicModifier)) return;

    // An object can belong to both a piece and moving scenery, and then the effects of both are
    // applied.
    if (Ref<Placeable> piece = object.FindInParents<Placeable>()) {
        for (PhysicsModifier* effect : piece->GetPhysicsModifiers()) AssociatedCharacter->ApplyPhysicsModifier(*effect);
    }
    if (Ref<InheritMotion> mover = object.FindInParents<InheritMotion>()) {
        for (PhysicsModifier& effect : mover->GetPhysicsModifiers()) AssociatedCharacter->ApplyPhysicsModifier(effect);
    }
}

void CheckCollidingPlayer::PassImplus(Object& object, const CollisionTag* tag) {
    if (!AssociatedCharacter || !HasAny(MaskOf(object, tag), Tag::Impulse)) return;
    if (auto hitter = object.Find<ColliderHittingCharacter>()) hitter->DeathImpulse(*AssociatedCharacter);
}

}  // namespace brambleton
