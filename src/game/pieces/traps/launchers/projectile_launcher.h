#pragma once

#include <optional>

#include "engine/assets/template.h"
#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;
class ObjPool;
class Projectile;

/// Fires projectiles at a steady rate, in a fixed direction of its own. Every peer runs it by itself from the same
/// reset, so the shots are numbered alike everywhere. With a shoot animator, the clip's event lets each shot go.
class ProjectileLauncher : public ActiveBlock {
public:
    void Describe(Fields& fields) override;

    void Act(float deltaTime) override;
    void Place(int playerNumber, bool sendEvent = true, bool force = false) override;
    void Enable() override;
    void Disable() override;
    void Reset() override;
    void Pause() override;
    void Unpause() override;

    void ShootProjectile();

    /// What every shooter of the game waits before its first shot, less its interval: half a second in the challenge
    /// mode, earlier elsewhere by the ping to the host.
    static float InitialDelay();

    /// Seconds between shots, by the rate of fire.
    float Period() const;
    int ShotsFired() const { return projectileCounter; }
    const Template<Projectile>& Ammunition() const { return Ammo; }

protected:
    void OnStart() override;
    void OnPieceStep() override;

private:
    /// The delay depends only on the mode, so it is learnt when the timer is rewound rather than at every step.
    void RewindTimer() { lastShot = -InitialDelay() - firstShotDelay; }
    void IgnoreOwnColliders(const Object& projectile) const;

    Template<Projectile> Ammo;
    float firstShotDelay = 0;
    float interval = 2;
    float Angle = 0;
    Vec3 LaunchPoint{0};
    std::string SoundEventName;
    Ref<Animator> ShootAnimator;

    float lastShot = 0;
    Quat shootAngle = NoRotation;
    std::optional<uint32_t> aimedAtPose;  ///< The pose and the angle that `shootAngle` was taken from.
    float aimedAngle = 0;
    bool shooting = false;
    Vec3 adjustedLaunchPoint{0};
    int projectileCounter = 0;
    Ref<ObjPool> pool;
};

}  // namespace brambleton
