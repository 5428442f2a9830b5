/*
 * Carries a shot from launch to its end and back to its pool. Trigger callbacks mostly just record
 * a hit in `collided` and `collidedWithObject`; `OnStep` then ends the flight, which kills, pushes
 * or leaves debris before the shot is returned. While it flies, the same step applies gravity,
 * turns the nose and caps the speed. Messages naming a launcher and a shot number let a shot
 * destroyed on one machine end on the others. `Reset` clears the state of a flight so that the
 * object can be launched again.
 */
#include "game/pieces/projectile.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/system/math/random.h"
#include "game/character/character.h"
#include "game/core/events/match_events.h"
#include "game/core/events/network_events.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/state/game_state.h"
#include "game/core/util/obj_pool.h"
#include "game/net/messages/piece_messages.h"
#include "game/pieces/collision/check_colliding_player.h"
#include "game/pieces/collision/collision_tag.h"
#include "game/pieces/platforms/pushers/blower_pusher.h"
#include "game/pieces/platforms/pushers/up_blower.h"
#include "game/pieces/traps/launchers/projectile_launcher.h"
#include "game/stage/effects/arrow_hit_debris.h"
#include "game/stage/screen_wrapping.h"

namespace brambleton {

REGISTER_COMPONENT(Projectile);

namespace {

constexpr Tag solidPlayerMask = Tag::Player | Tag::Solid;

/// What our characters' bodies are tagged: their solid colliders only meet each other.
constexpr Tag playerBodyMask = Tag::Player | Tag::Body;

// Both tags of one of the pairs are needed, so the player tag by itself isn't enough. An untagged
// collider is no character.
bool MarksCharacter(const CollisionTag* tag) {
    return tag && (tag->ContainsAllTags(solidPlayerMask) || tag->ContainsAllTags(playerBodyMask));
}

float SpeedFactor() {
    return Modifiers::GetInstance().ProjectileSpeed();
}

/// The turn about z that takes one flat direction to another.
Quat TurnBetween(Vec2 from, Vec2 to) {
    // Cross and dot product give a signed angle between -180 and 180 degrees: from (0, 1) to (-1,
    // 0) they are 1 and 0, a turn of 90.
    return FromAngle(glm::degrees(std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to))));
}

bool HasAnyTag(const Collider& collider, Tag mask) {
    const CollisionTag* tag = CollisionTag::Of(collider);
    return tag && tag->ContainsAnyTag(mask);
}

}  // namespace

void Projectile::Describe(Fields& fields) {
    fields.Optional("Images", Images);
    fields.Optional("Speed", Speed);
    fields.Optional("killBoundary", killBoundary);
    fields.Optional("Lifespan", Lifespan);
    fields.Optional("UseGravity", UseGravity);
    fields.Optional("GravityScale", GravityScale);
    fields.Optional("RotateToAngle", RotateToAngle);
    fields.Optional("autoRotateDelay", autoRotateDelay);
    fields.Optional("HitSoundEvent", HitSoundEvent);
    fields.Optional("HitSoundEventPlayer", HitSoundEventPlayer);
    fields.Optional("attachOnHit", attachOnHit);
    fields.Optional("debris", debris);
    fields.Optional("hitPlayerDebris", hitPlayerDebris);
    fields.Optional("spriteRenderer", spriteRenderer);
    fields.Optional("penetrationDepth", penetrationDepth);
    fields.Optional("pushCharacterStrength", pushCharacterStrength);
    fields.Optional("randomHitTargetRange", randomHitTargetRange);
    fields.Optional("timeOfPenetrationEase", timeOfPenetrationEase);
    fields.Optional("maxLinearSpeed", maxLinearSpeed);
    fields.Optional("headOnAerodynamismFactor", headOnAerodynamismFactor);
    fields.Optional("sideAerodynamismFactor", sideAerodynamismFactor);
    fields.Optional("movingPlatform", movingPlatform);
    fields.Optional("DestroyedByAttractorRepulsor", DestroyedByAttractorRepulsor);
    fields.Optional("raycastOrigin", raycastOrigin);
    fields.Optional("collisionIndicator", collisionIndicator);
    fields.Optional("destroyedByOtherProjectiles", destroyedByOtherProjectiles);
    fields.Optional("destroyRadiusAfterWrap", destroyRadiusAfterWrap);
    fields.Operation<&Projectile::Crash>("Crash");
}

void Projectile::OnCreate() {
    if (!spriteRenderer) spriteRenderer = FindInChildren<Sprite>(Inactive::Include);
    if (spriteRenderer && !Images.empty()) spriteRenderer->image = Random().Pick(Images);
    animator = FindInChildren<Animator>(Inactive::Include);
    body = Find<Body>();
    // Kept for `Reset`, which puts a pooled shot back to this place, turn and size.
    initialPosition = GetObject().LocalPosition();
    initialRotation = GetObject().LocalRotation();
    initialScale = GetObject().LocalScale();
    screenWrapping = Scene::Find<ScreenWrapping>(Inactive::Include);
    GameEventManager::ChangeListener<StartPhaseEvent, LevelResetEvent, ScoreboardEvent, PauseEvent,
                                     NetworkMessageReceivedEvent>(this, true);
    // Lets `OnDestroy` unsubscribe only if the subscription was made.
    listening = true;
}

void Projectile::OnEnable() {
    AllProjectiles.push_back(this);
}

void Projectile::OnDisable() {
    std::erase(AllProjectiles, Ref<Projectile>(this));
}

void Projectile::OnDestroy() {
    if (listening)
        GameEventManager::ChangeListener<StartPhaseEvent, LevelResetEvent, ScoreboardEvent, PauseEvent,
                                         NetworkMessageReceivedEvent>(this, false);
    for (const Ref<Collider>& collider : FindAllInChildren<Collider>(Inactive::Include)) collider->SetEnabled(false);
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
}

Vec2 Projectile::Velocity() const {
    return body ? body->Velocity() : Vec2(0);
}

void Projectile::SetVelocity(Vec2 velocity) {
    if (body) body->SetVelocity(velocity);
}

// The shot flies along its own up direction, so it must be placed and turned before this call. The
// kill boundary is centred on the starting point, which makes its extent a range from there.
void Projectile::Launch() {
    const Vec2 velocity = Vec2(GetObject().Up()) * Speed * SpeedFactor();
    SetVelocity(velocity);
    // Gives `Unpause` a velocity to restore even if no `Pause` came after the launch.
    pauseVel = Vec3(velocity, 0);
    killBoundary.center = GetObject().Position();
    launchPosition = GetObject().Position();
    hasWrapped = false;
}

// From here on the shot has a pool, so `Return` hands it back instead of destroying it.
void Projectile::ReturnedToPool(ObjPool& pool) {
    srcPool = &pool;
    Reset();
}

void Projectile::Reset() {
    GetObject().SetLocalPosition(initialPosition);
    GetObject().SetLocalRotation(initialRotation);
    GetObject().SetLocalScale(initialScale);
    crashing = collided = hasWrapped = false;
    collidedWithObject = nullptr;
    lastExitedTeleporter = nullptr;
    timeAlive = 0;
    // No number, until the shot is given a new one.
    projectileNumber = -1;
}

// Launcher and number together name the shot, so one without a launcher can't be announced and
// nothing is sent.
void Projectile::SignalDestructions() const {
    if (!LaunchedFrom) return;
    MsgProjectileDestroyed message;
    message.LauncherID = LaunchedFrom->ID;
    message.ProjectileNumber = projectileNumber;
    Net::SendToHost(message);
}

float Projectile::GetZRotForVelocity(Vec2 velocity) {
    // A shot at angle 0 points up while `atan2` measures from the right, hence the 90 degrees:
    // velocity (0, 1) gives 0 and (1, 0) gives -90.
    return glm::degrees(std::atan2(velocity.y, velocity.x)) - 90;
}

// Closes a share of the remaining angle in each step, `inverseTime` times the step length, so the
// turn slows as it nears the target. An `inverseTime` of 0 sets the target angle at once.
void Projectile::SoftRotateToTarget(float targetRot, float inverseTime) {
    const float current = Repeat(GetObject().Angle(), 360);
    float angle = targetRot;
    if (inverseTime != 0) {
        // The difference by the shorter way, from -180 to 180: from 350 to 10 it is 20, not -340.
        // With an `inverseTime` of 5 and a step of 0.02 s, the new angle is 352.
        const float difference = Repeat(targetRot - current + 180, 360) - 180;
        // Within one degree the target is taken as it is, which ends the approach.
        if (std::abs(difference) > 1) angle = current + Time::StepLength * inverseTime * difference;
    }
    GetObject().SetAngle(angle);
}

void Projectile::StartUnstableCrash() {
    // Repeated calls do nothing, so the animation is triggered and the message sent once per
    // crash.
    if (std::exchange(crashing, true)) return;
    if (animator) animator->SetTrigger("Unstable");
    SignalDestructions();
}

// Anything that isn't a shot ends this one, as does a shot from another launcher; shots of its own
// launcher are let through.
void Projectile::ProjectileTrigger(Collider& other) {
    if (!destroyedByOtherProjectiles) return;
    if (other.FindInParents<Projectile>() && !FromAnotherLauncher(other)) return;
    collided = true;
    collidedWithObject = &other.GetObject();
}

void Projectile::ModifyLifespan(float percent) {
    // `percent` is a fraction: 0.5 on a lifespan of 10 ages the shot by 5 s.
    timeAlive += Lifespan * percent;
}

void Projectile::Pause() {
    // Has to be read before the velocity is set to zero, or there would be nothing to go on with.
    pauseVel = Vec3(Velocity(), 0);
    SetVelocity(Vec2(0));
    if (body) {
        body->SetAngularVelocity(0);
        if (UseGravity) body->SetGravityScale(0);
    }
    if (animator) animator->SetSpeed(0);
}

void Projectile::Unpause() {
    // `handleEvent` stores the new pause state before calling this, so the check sees the present
    // one. An open scoreboard keeps the shot still.
    if (scoreboard || paused) return;
    SetVelocity(Vec2(pauseVel));
    if (body && UseGravity) body->SetGravityScale(FullGravityScale());
    if (animator) animator->SetSpeed(1);
}

bool Projectile::FromAnotherLauncher(const Collider& other) const {
    const Ref<Projectile> shot = other.FindInParents<Projectile>();
    // Shots that both lack a launcher count as coming from the same one.
    return shot && shot != this && shot->LaunchedFrom != LaunchedFrom;
}

bool Projectile::FromSameLauncher(const Collider& other) const {
    const Ref<Projectile> shot = other.FindInParents<Projectile>();
    return shot && shot->LaunchedFrom == LaunchedFrom;
}

// Records a hit for the next step rather than ending the flight inside the physics callback. A
// crash in the wind is the exception: it starts here.
void Projectile::OnTriggerEnter(Collider& other) {
    if (GameState::GetInstance().Paused || !Flying()) return;
    if (destroyedByOtherProjectiles && HasAnyTag(other, Tag::Hazard) && FromAnotherLauncher(other)) {
        collidedWithObject = &other.GetObject();
        collided = true;
        return;
    }
    // A shot starts at its launcher and must not be ended by that launcher's own colliders.
    const bool ownLauncher = LaunchedFrom && other.GetObject().IsUnder(LaunchedFrom->GetObject());
    if ((HasAnyTag(other, Tag::Solid | Tag::BlockProjectiles) || MarksCharacter(CollisionTag::Of(other))) &&
        !ownLauncher) {
        bool counts = true;
        if (MarksCharacter(CollisionTag::Of(other))) {
            const Ref<Character> character = other.FindInParents<Character>();
            if (other.Find<CheckCollidingPlayer>() && character) {
                // A character in a black hole doesn't stop the shot.
                counts = !character->InBlackHole();
                if (counts && DestroyedByAttractorRepulsor) {
                    // For these shots the machine with authority over the character decides about
                    // the hit; it sends the message by which others learn of it.
                    counts = character->HasAuthority();
                    if (counts) {
                        SignalDestructions();
                        if (!HitSoundEventPlayer.empty()) Audio::Post(HitSoundEventPlayer, GetObject());
                    }
                }
            }
        } else if (!HitSoundEvent.empty()) {
            Audio::Post(HitSoundEvent, GetObject());
        }
        // Shots of one launcher don't end each other, even when their colliders are tagged solid.
        if (counts && !FromSameLauncher(other)) {
            collided = true;
            collidedWithObject = &other.GetObject();
        }
    }
    if (DestroyedByAttractorRepulsor && other.GetObject().Layer() == attractorRepulsorLayer &&
        CrumplesInWind(other, true)) {
        StartUnstableCrash();
    }
}

// Asks again while the shot stays in the wind, because the view of the fan can open after it went
// in.
void Projectile::OnTriggerStay(Collider& other) {
    if (GameState::GetInstance().Paused || !Flying() || !DestroyedByAttractorRepulsor) return;
    if (other.Find<BlowerPusher>() && CrumplesInWind(other, false)) StartUnstableCrash();
}

bool Projectile::CrumplesInWind(const Collider& other, bool entering) const {
    const Ref<BlowerPusher> blower = other.Find<BlowerPusher>();
    // Without a blower or a point to look from there is no line of sight to test: going in
    // crumples the shot, staying doesn't.
    if (!blower || !raycastOrigin) return entering;
    const Ref<Collider> hit = blower->FirstHitLookingBack(raycastOrigin->Position2D());
    const bool fanInSight = hit && hit->FindInParents<UpBlower>();
    // Going in, only something else in the way between it and the fan spares it; staying, only the fan itself
    // finishes it.
    return entering ? !hit || fanInSight : fanInSight;
}

void Projectile::OnStep() {
    if (paused || scoreboard || !Flying()) return;
    timeAlive += Time::StepLength;
    if (ShouldEnd()) EndFlight();
    // Asked again because ending the flight can change the answer, and a shot that has ended must
    // not be steered.
    if (!Flying()) return;
    ApplyGravity();
    Face();
    CapSpeed();
}

// With screen wrapping in the scene the kill boundary isn't used, since a shot that leaves comes
// back in. It ends instead when it has wrapped and comes near its starting point again.
bool Projectile::ShouldEnd() const {
    const Vec3 position = GetObject().Position();
    if (screenWrapping) {
        if (hasWrapped && glm::distance(position, launchPosition) < destroyRadiusAfterWrap) return true;
    } else if (!killBoundary.Flat().Contains(Vec2(position))) {
        return true;
    }
    // Faster shots live shorter, so they cover the same distance at a steady speed: a lifespan of
    // 10 at factor 2 ends after 5 s.
    return collided || timeAlive > Lifespan / SpeedFactor();
}

// `Return` comes last, because it resets or destroys the shot whose position and velocity the
// other steps read. A shot that is a moving platform neither kills nor leaves debris, but it still
// pushes.
void Projectile::EndFlight() {
    Ref<Character> hit;
    if (collidedWithObject) {
        if (MarksCharacter(collidedWithObject->Find<CollisionTag>()))
            hit = collidedWithObject->FindInParents<Character>();
    }
    if (!movingPlatform) {
        // The kill goes first, so that the check below already sees the character dying and can
        // leave the shot stuck in the body.
        if (hit) KillIfOurs(*hit);
        if (hit && attachOnHit && hitPlayerDebris && (hit->Dead() || hit->Dying()) && !hit->isGhost) {
            StickInto(*hit);
        } else if (debris) {
            Ref<Object> left =
                debris.Instantiate({.position = GetObject().Position(), .rotation = GetObject().Rotation()});
            left->SetLocalScale(GetObject().LocalScale());
        }
    }
    if (hit) Push(*hit);
    Return();
}

void Projectile::KillIfOurs(Character& character) const {
    // Only the machine with authority over the character kills it, so one hit isn't carried out on
    // several.
    if (!character.HasAuthority()) return;
    if (character.Dead() && character.Dying()) return;
    if (character.isZombie && character.Dying()) return;
    const DeathCause cause = LaunchedFrom ? LaunchedFrom->KillCause() : DeathCause::Of(DeathKind::World);
    character.KillCharacter(cause, true, placedByPlayerNumber, false);
    SignalDestructions();
}

void Projectile::StickInto(Character& character) {
    if (!character.DeadCollider) return;
    Object& collider = character.DeadCollider->GetObject();
    Object& projectile = GetObject();
    // Made a child of the body's collider, so it moves along with the body.
    Ref<Object> stuck = hitPlayerDebris.Instantiate(
        {.parent = &collider, .position = projectile.Position(), .rotation = projectile.Rotation()});
    stuck->SetLocalScale(projectile.LocalScale());
    const float range = randomHitTargetRange;
    // A random point near the collider's centre, so that shots don't all settle at the same angle.
    const Vec3 aim = collider.Position() + Vec3(Random().Range(-range, range), Random().Range(-range, range), 0);
    const Vec3 up = projectile.Up();
    Quat turn = TurnBetween(Vec2(up), Vec2(aim - stuck->Position()));
    // Under a mirrored parent a turn runs the other way, so it is inverted to look right in the
    // world.
    if (collider.Parent() && collider.Parent()->LocalScale().x < 0) turn = glm::inverse(turn);
    const Vec3 travel = up * (penetrationDepth + Random().Range(0.0f, range));
    // Subtracting two converted points removes the collider's position and leaves the travel as an
    // offset in its local space.
    const Vec3 endOffset =
        collider.WorldToLocal(collider.Position() + travel) - collider.WorldToLocal(collider.Position());
    if (const Ref<ArrowHitDebris> arrow = stuck->Find<ArrowHitDebris>()) {
        arrow->startSettleHitDebirs(stuck->LocalPosition(), endOffset, stuck->LocalRotation(), turn,
                                    timeOfPenetrationEase);
    }
}

void Projectile::Push(Character& character) const {
    if (pushCharacterStrength <= 0) return;
    const Vec2 velocity = Velocity();
    const Vec2 theirs = character.Find<Body>() ? character.Find<Body>()->Velocity() : Vec2(0);
    // Someone moving along with the shot isn't pushed: at (10, 0) for both the product is 0.
    // Against a standing character it is 100, cut to 1, so the push is full.
    const float share = std::clamp(glm::dot(velocity, velocity - theirs), 0.0f, 1.0f);
    character.AddImpulse(pushCharacterStrength * share * velocity, 0.1f, false);
}

void Projectile::Return() {
    // A shot outlives a launcher that was cleared away, but has no pool to go back to.
    if (srcPool) {
        srcPool->AddObjToPool(GetObject());
    } else {
        GetObject().Destroy();
    }
}

float Projectile::FullGravityScale() const {
    return GravityScale * SpeedFactor() * Modifiers::GetInstance().GravityScale();
}

// Worked out anew in each step, so changed modifiers also reach shots already in flight. Without
// `UseGravity` the body's own scale is left alone.
void Projectile::ApplyGravity() {
    if (!UseGravity || !body) return;
    float gravity = FullGravityScale();
    ModifyProjectileGravity.Emit(*this, gravity);
    body->SetGravityScale(gravity);
}

void Projectile::Face() {
    const Vec2 velocity = Velocity();
    // An almost still shot has no heading to face. A delay of 0 turns this off, which also keeps
    // the division below from dividing by zero.
    if (!RotateToAngle || glm::dot(velocity, velocity) < 1e-10f || autoRotateDelay == 0) return;
    SoftRotateToTarget(GetZRotForVelocity(velocity), 1 / autoRotateDelay);
}

void Projectile::CapSpeed() {
    // The cap grows with the speed modifier, or faster games would be held to the normal limit.
    const float cap = maxLinearSpeed * SpeedFactor();
    const Vec2 velocity = Velocity();
    if (glm::length(velocity) > cap) SetVelocity(glm::normalize(velocity) * cap);
}

void Projectile::handleEvent(const GameEvent& event) {
    if (event.Is<StartPhaseEvent>() || event.Is<LevelResetEvent>()) {
        // A new phase or a level reset takes flying shots away without a hit, debris or message.
        if (GetObject().IsActive() && Flying()) Return();
    }
    if (auto* pause = event.As<PauseEvent>()) {
        paused = pause->Paused;
        paused ? Pause() : Unpause();
    }
    if (auto* board = event.As<ScoreboardEvent>()) scoreboard = board->Showing;
    if (auto* spent = MessageIn<MsgProjectileDestroyed>(event)) {
        // Every shot hears every such message, so it must match both the launcher and the number.
        // A shot without a launcher never matches.
        if (!LaunchedFrom || spent->LauncherID != LaunchedFrom->ID || spent->ProjectileNumber != projectileNumber)
            return;
        // A shot that can crumple plays its unstable animation here; any other is marked as
        // collided and ends in its next step.
        if (animator && DestroyedByAttractorRepulsor) {
            animator->SetTrigger("Unstable");
            if (collisionIndicator && !collided) {
                collisionIndicator.Instantiate(
                    {.position = GetObject().Position(), .rotation = GetObject().Rotation()});
            }
        } else {
            collided = true;
        }
    }
}

REGISTER_COMPONENT(AirplaneProjectileTrigger);

void AirplaneProjectileTrigger::Describe(Fields& fields) {
    fields.Required("airplane", airplane);
}

// Passes contacts of this trigger on to the airplane, which decides itself whether they end it.
void AirplaneProjectileTrigger::OnTriggerEnter(Collider& other) {
    if (airplane) airplane->ProjectileTrigger(other);
}

REGISTER_COMPONENT(TeleporterProjectileSend);

void TeleporterProjectileSend::Describe(Fields& fields) {
    fields.Required("spriteRenderer", spriteRenderer);
    fields.Operation<&TeleporterProjectileSend::Die>("Die");
}

// Needs `spriteRenderer` to be set, as it is used without a check.
void TeleporterProjectileSend::SetColor(Color color) {
    spriteRenderer->color = color;
}

void TeleporterProjectileSend::Die() {
    GetObject().Destroy();
}

}  // namespace brambleton
