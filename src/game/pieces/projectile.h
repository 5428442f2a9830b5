#pragma once

#include "engine/assets/template.h"
#include "engine/render/images/image.h"
#include "engine/scene/objects/component.h"
#include "engine/scene/signal.h"
#include "engine/system/math/color.h"
#include "engine/system/math/geometry.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/util/obj_pool.h"

namespace brambleton {

class Animator;
class Body;
class Character;
class ProjectileLauncher;
class ScreenWrapping;
class Sprite;
class Teleporter;

/// What a launcher fires. Every peer flies every shot by itself; only the peer that owns a character kills it, and
/// then tells the others which shot is spent. A shot is known everywhere by its launcher's `ID` and its number.
class Projectile : public Component, public IGameEventListener, public PooledObject {
public:
    /// Those whose objects are active.
    static inline std::vector<Ref<Projectile>> AllProjectiles;

    /// Each step, for each projectile that uses gravity, with the gravity scale it is about to take: listeners may
    /// change it, in the order they connected, each seeing what those before made of it.
    static inline Signal<Projectile&, float&> ModifyProjectileGravity;
    using ProjectileGravityModifier = decltype(ModifyProjectileGravity)::Callback;

    /// The layer of attractor, repulsor and blower areas.
    static constexpr int attractorRepulsorLayer = 19;

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    /// Sends it along its up direction.
    void Launch();

    /// As it was made, and not flying.
    void Reset();

    void ReturnedToPool(ObjPool& pool) override;

    /// Tells every peer that this shot is spent.
    void SignalDestructions() const;

    /// The angle that turns its up along `velocity`, in degrees.
    static float GetZRotForVelocity(Vec2 velocity);
    void SoftRotateToTarget(float targetRot, float inverseTime);

    /// Plays its wobble, whose end calls `Crash`; once a flight.
    void StartUnstableCrash();
    void Crash() { collided = true; }
    bool Collided() const { return collided; }

    /// For another projectile's collider that met it.
    void ProjectileTrigger(Collider& other);

    /// Ages the flight by a share of its lifespan.
    void ModifyLifespan(float percent);
    void NotifyWrapped() { hasWrapped = true; }

    bool Paused() const { return paused; }
    void Pause();
    void Unpause();

    int ProjectileNumber() const { return projectileNumber; }
    void SetNumber(int number) { projectileNumber = number; }
    bool Flying() const { return projectileNumber >= 0; }

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);

    float Speed = 10;
    Bounds killBoundary{Vec3(0), Vec3(60, 40, 2)};
    float Lifespan = 3;
    bool UseGravity = false;
    float GravityScale = 1;
    bool RotateToAngle = false;
    float autoRotateDelay = 0;
    std::string HitSoundEvent;
    std::string HitSoundEventPlayer;
    bool attachOnHit = false;
    Template<> debris;
    Template<> hitPlayerDebris;
    float penetrationDepth = 0.2f;
    float pushCharacterStrength = 0;
    float randomHitTargetRange = 0.1f;
    float timeOfPenetrationEase = 0.1f;
    float maxLinearSpeed = 40;
    float headOnAerodynamismFactor = 1;
    float sideAerodynamismFactor = 1;
    bool movingPlatform = false;
    bool DestroyedByAttractorRepulsor = false;
    Template<> collisionIndicator;
    bool destroyedByOtherProjectiles = false;
    float destroyRadiusAfterWrap = 2;
    Ref<Object> raycastOrigin;  ///< Where it looks back at a blower from, to know whether the fan can reach it.

    Ref<ObjPool> srcPool;
    Ref<ProjectileLauncher> LaunchedFrom;
    int placedByPlayerNumber = 0;
    Ref<Teleporter> lastExitedTeleporter;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnStep() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

    /// Whether a blower's wind in this collider, fan in sight, makes it crumple.
    bool CrumplesInWind(const Collider& other, bool entering) const;

    bool ShouldEnd() const;
    void EndFlight();
    void KillIfOurs(Character& character) const;
    void StickInto(Character& character);
    void Push(Character& character) const;
    void Return();

    void ApplyGravity();
    float FullGravityScale() const;
    void Face();
    void CapSpeed();

    /// Whether the collider belongs to a shot of another launcher, and to none of this one's.
    bool FromAnotherLauncher(const Collider& other) const;
    bool FromSameLauncher(const Collider& other) const;

    std::vector<Image> Images;
    Ref<Sprite> spriteRenderer;
    Ref<Animator> animator;
    Ref<Body> body;
    Ref<ScreenWrapping> screenWrapping;
    Ref<Object> collidedWithObject;
    Vec3 initialPosition{0}, initialScale{1};
    Quat initialRotation = NoRotation;
    Vec3 pauseVel{0};
    Vec3 launchPosition{0};
    float timeAlive = 0;
    int projectileNumber = -1;
    bool collided = false;
    bool crashing = false;
    bool hasWrapped = false;
    bool paused = false;
    bool scoreboard = false;
    bool listening = false;
};

/// The flash where a teleporter takes a shot in or lets it out; its animation ends it.
/// A paper plane's feel for other shots: whatever another launcher fires that touches it, it crumples.
class AirplaneProjectileTrigger : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<Projectile> airplane;

private:
    void OnTriggerEnter(Collider& other) override;
};

class TeleporterProjectileSend : public Component {
public:
    void Describe(Fields& fields) override;

    void SetColor(Color color);
    void Die();

    Ref<Sprite> spriteRenderer;
};

}  // namespace brambleton
