/*
 * Flies a block of ice from its spawn pose until it hits something, leaves its boundary or grows
 * too old, then replaces it with debris. OnStart launches it with its colliders off, and OnStep
 * ages it, arms the colliders and checks for the end. Contacts merely set a flag through Hit,
 * which the next active step turns into Break. Pause events freeze the body and the clock, and the
 * start of a phase removes the block without debris.
 */
#include "game/scenery/ice/falling_ice.h"

#include "engine/audio/audio.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/render/sprite.h"
#include "game/core/events/match_events.h"
#include "game/core/state/game_state.h"
#include "game/pieces/collision/collision_tag.h"
#include "game/pieces/traps/launchers/projectile_launcher.h"

namespace brambleton {

REGISTER_COMPONENT(FallingIce);

void FallingIce::Describe(Fields& fields) {
    fields.Optional("Speed", Speed);
    fields.Optional("killBoundary", killBoundary);
    fields.Optional("Lifespan", Lifespan);
    fields.Optional("UseGravity", UseGravity);
    fields.Optional("GravityScale", GravityScale);
    fields.Optional("NotDeadlyTime", NotDeadlyTime);
    fields.Optional("HitSoundEvent", HitSoundEvent);
    fields.Optional("HitSoundEventPlayer", HitSoundEventPlayer);
    fields.Optional("debris", debris);
    fields.Optional("spriteRenderer", spriteRenderer);
}

void FallingIce::OnStart() {
    body = Find<Body>();
    // Inactive children are searched too, so a drawing that starts hidden is still found.
    if (!spriteRenderer) spriteRenderer = FindInChildren<Sprite>(Inactive::Include);
    const Vec2 velocity = Vec2(GetObject().Up()) * Speed;
    if (body) body->SetVelocity(velocity);
    // The boundary is centred on the spawn point, so it limits how far the block may stray from
    // there, and Origin reads the same centre.
    killBoundary.center = GetObject().Position();
    pauseVel = Vec3(velocity, 0);
    GameEventManager::ChangeListener<StartPhaseEvent, ScoreboardEvent, PauseEvent>(this, true);
    // Tells OnDestroy that there is a registration to undo, as a block may be destroyed before it
    // has started.
    listening = true;
    SetCollidersEnabled(false);
}

void FallingIce::OnStep() {
    // Leaving here also keeps the gravity line below from undoing the zero scale that Pause sets.
    if (Paused || scoreboard) return;
    timeAlive += Time::StepLength;
    // With a NotDeadlyTime of 0.5, the colliders come on in the first step that takes the age past
    // half a second; at exactly 0.5 they are still off.
    if (timeAlive > NotDeadlyTime) SetCollidersEnabled(true);
    if (collided || !killBoundary.Flat().Contains(GetObject().Position2D()) || timeAlive > Lifespan) return Break();
    if (UseGravity && body) body->SetGravityScale(GravityScale);
}

void FallingIce::Break() {
    if (debris) {
        // The debris takes over position, rotation and scale before the block goes, so the pieces
        // match a block that the spawner has resized.
        debris.Instantiate({.position = GetObject().Position(), .rotation = GetObject().Rotation()})
            ->SetLocalScale(GetObject().LocalScale());
    }
    GetObject().Destroy();
}

void FallingIce::OnDestroy() {
    SetCollidersEnabled(false);
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
    if (listening) GameEventManager::ChangeListener<StartPhaseEvent, ScoreboardEvent, PauseEvent>(this, false);
}

bool FallingIce::Harmful() const {
    // The first collider found speaks for all, since SetCollidersEnabled switches them together.
    const Ref<Collider> collider = FindInChildren<Collider>(Inactive::Include);
    return collider && collider->IsEnabled();
}

Vec2 FallingIce::Velocity() const {
    return body ? body->Velocity() : Vec2(0);
}

float FallingIce::Spin() const {
    return body ? body->AngularVelocity() : 0;
}

void FallingIce::SetCollidersEnabled(bool enabled) {
    for (const Ref<Collider>& collider : FindAllInChildren<Collider>(Inactive::Include)) collider->SetEnabled(enabled);
}

void FallingIce::OnCollisionEnter(const Collision& collision) {
    if (GameState::GetInstance().Paused) return;
    // Touching any part of a launcher does not count as a hit.
    if (collision.otherCollider.FindInParents<ProjectileLauncher>()) return;
    const CollisionTag* tag = CollisionTag::Of(collision.otherCollider);
    // An object without a tag still breaks the ice; its empty mask selects the plain sound.
    Hit(tag ? tag->bitMask : Tag::None);
}

void FallingIce::OnTriggerEnter(Collider& other) {
    if (GameState::GetInstance().Paused) return;
    const CollisionTag* tag = CollisionTag::Of(other);
    if (!tag || !tag->ContainsAnyTag(triggerCheckMask) || tag->ContainsAnyTag(triggerIgnoreMask)) return;
    collidedWithObject = &other.GetObject();
    Hit(tag->bitMask);
}

void FallingIce::Hit(Tag otherTags) {
    collided = true;
    // Player and Solid must both be present for the player sound; Player alone gives the ordinary
    // one.
    const std::string& sound = HasAll(otherTags, solidPlayerMask) ? HitSoundEventPlayer : HitSoundEvent;
    if (!sound.empty()) Audio::Post(sound, GetObject());
}

void FallingIce::handleEvent(const GameEvent& event) {
    // Returns at once, because the block is on its way out and has no use for the other events.
    if (event.Is<StartPhaseEvent>()) return GetObject().Destroy();
    if (auto* pause = event.As<PauseEvent>()) {
        Paused = pause->Paused;
        Paused ? Pause() : Unpause();
    }
    if (auto* board = event.As<ScoreboardEvent>()) scoreboard = board->Showing;
}

void FallingIce::Pause() {
    if (!body) return;
    // The velocity is saved before it is zeroed, as Unpause has no other source for it.
    pauseVel = Vec3(body->Velocity(), 0);
    body->SetVelocity(Vec2(0));
    body->SetAngularVelocity(0);
    if (UseGravity) body->SetGravityScale(0);
}

void FallingIce::Unpause() {
    if (scoreboard || Paused || !body) return;
    body->SetVelocity(Vec2(pauseVel));
    if (UseGravity) body->SetGravityScale(GravityScale);
}

}  // namespace brambleton
