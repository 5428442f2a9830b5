/*
 * Times, aims and fires pooled projectiles. OnPieceStep counts up to the period and then either
 * fires at once or, with a shoot animator, starts the clip and leaves ShootProjectile to be called
 * through the operation registered in Describe. The `shooting` flag marks that gap and holds back
 * a second trigger. Act keeps the direction up to date, and Place must have run for the launch
 * point to be set.
 */
#include "game/pieces/traps/launchers/projectile_launcher.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/system/log.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/util/obj_pool.h"
#include "game/net/lobby_manager.h"
#include "game/pieces/collision/check_colliding.h"
#include "game/pieces/projectile.h"

namespace brambleton {

REGISTER_COMPONENT(ProjectileLauncher);

void ProjectileLauncher::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Required("Ammo", Ammo);
    fields.Optional("firstShotDelay", firstShotDelay);
    fields.Optional("interval", interval);
    fields.Optional("Angle", Angle);
    fields.Optional("LaunchPoint", LaunchPoint);
    fields.Optional("SoundEventName", SoundEventName);
    fields.Optional("ShootAnimator", ShootAnimator);
    fields.Operation<&ProjectileLauncher::ShootProjectile>("ShootProjectile");
}

void ProjectileLauncher::OnStart() {
    RewindTimer();
    if (interval <= 0) {
        Log::Error("{}: a launcher needs a positive interval", UsefulName());
        interval = 1;
    }
    const Modifiers& modifiers = Modifiers::GetInstance();
    // Counts the shots that can be alive at once, to size the pool with five to spare. A lifespan
    // of 6 and an interval of 2, at normal speed and rate, give 3 in flight and a pool of 8.
    const float inFlight = (Ammo->Lifespan / modifiers.ProjectileSpeed()) / (interval / modifiers.RateOfFire());
    pool = GetObject().Add<ObjPool>();
    pool->Initilize(Ammo->GetObject(), static_cast<int>(inFlight) + 5);
}

float ProjectileLauncher::InitialDelay() {
    if (GameSettings::GetInstance().GameMode() == GameMode::CHALLENGE) return 0.5f;
    // The lobby's ping is a constant second, and the levels are timed with it.
    const Ref<LobbyManager> lobby = LobbyManager::instance();
    // A ping above half a second makes this negative, which starts the timer ahead. With a ping of
    // 1 and no firstShotDelay, lastShot begins at 0.5, so an interval of 2 gives the first shot
    // after 1.5 seconds; in the challenge mode it takes 2.5.
    return 0.5f - (lobby ? lobby->GetAveragePingToServer() : 1.0f);
}

float ProjectileLauncher::Period() const {
    return interval / Modifiers::GetInstance().RateOfFire();
}

void ProjectileLauncher::OnPieceStep() {
    if (Paused()) return;
    const float period = Period();
    if (isActive) lastShot += Time::StepLength;
    if (lastShot < period) return;
    if (ShootAnimator) {
        // The time keeps adding up while the clip plays; it is cut back when the next shot is
        // triggered.
        if (shooting) return;
        ShootAnimator->SetTrigger("Shoot");
        shooting = true;
    }
    // Without a positive period the loop below would never end.
    if (period <= 0) {
        lastShot = 0;
    } else {
        // Keeps the remainder so that the rhythm does not drift, and drops missed shots instead of
        // firing a burst: a period of 2 and a lastShot of 5 leave 1 and fire once.
        do lastShot -= period;
        while (lastShot >= period);
    }
    if (!ShootAnimator) ShootProjectile();
}

void ProjectileLauncher::Act(float) {
    if (ShootAnimator) ShootAnimator->SetSpeed(Modifiers::GetInstance().RateOfFire());
    // A placed launcher seldom moves, and its world scale is gathered from every ancestor.
    const uint32_t poseVersion = GetObject().PoseVersion();
    // aimedAtPose is empty at first and equals no version, so the first call always takes the aim.
    if (poseVersion == aimedAtPose && Angle == aimedAngle) return;
    aimedAtPose = poseVersion;
    aimedAngle = Angle;
    const Vec3 scale = GetObject().WorldScale();
    // A mirrored launcher mirrors its aim: an Angle of 30 becomes 330 when flipped in x and 150
    // when flipped in y. The x flip is tested first.
    const float angle = scale.x < 0 ? 360 - Angle : scale.y < 0 ? 180 - Angle : Angle;
    shootAngle = GetObject().Rotation() * FromAngle(angle);
}

void ProjectileLauncher::ShootProjectile() {
    if (Disabled() || !isActive) return;
    const Ref<Object> copy = pool ? pool->GetObjFromPool() : nullptr;
    const Ref<Projectile> projectile = copy ? copy->Find<Projectile>() : nullptr;
    if (!projectile) {
        Log::Error("Couldn't fire projectile...");
    } else {
        projectile->Reset();
        copy->SetParent(nullptr);
        copy->SetPosition(GetObject().Position() + GetObject().Rotation() * adjustedLaunchPoint);
        copy->SetRotation(shootAngle);
        // Switched on only after it has been reset and moved, so that it is not active at its
        // former place.
        copy->SetActive(true);
        projectile->srcPool = pool;
        projectile->LaunchedFrom = this;
        projectile->placedByPlayerNumber = placedByPlayerNumber;
        // The first shot after a reset is number 1; a failed shot uses up no number.
        projectile->SetNumber(++projectileCounter);
        projectile->Launch();
        if (GetObject().WorldScale().x < 0) copy->SetLocalScale(Vec3(-copy->LocalScale().x, 1, 1));
        IgnoreOwnColliders(*copy);
        if (!SoundEventName.empty()) Audio::Post(SoundEventName, GetObject());
    }
    shooting = false;
}

void ProjectileLauncher::IgnoreOwnColliders(const Object& projectile) const {
    const std::vector<Ref<Collider>> shot = projectile.FindAllInChildren<Collider>(Inactive::Include);
    for (const Ref<CheckColliding>& checker : ActiveCollidersNew) {
        if (!checker) continue;
        for (const Ref<Collider>& own : checker->GetObject().FindAllInChildren<Collider>(Inactive::Include)) {
            for (const Ref<Collider>& other : shot) Physics::IgnorePair(*own, *other);
        }
    }
}

void ProjectileLauncher::Place(int playerNumber, bool sendEvent, bool /*force*/) {
    // The launch point below is turned but not scaled when a shot is fired, so a flip in x has to
    // be worked into it here.
    ActiveBlock::Place(playerNumber, sendEvent, false);
    adjustedLaunchPoint = LaunchPoint;
    if (GetObject().LocalScale().x < 0) adjustedLaunchPoint.x = -adjustedLaunchPoint.x;
}

void ProjectileLauncher::Enable() {
    ActiveBlock::Enable();
    RewindTimer();
}

void ProjectileLauncher::Disable() {
    ActiveBlock::Disable();
    // A clip cut short may never let its shot go, and a flag left set would block every later one.
    shooting = false;
}

void ProjectileLauncher::Reset() {
    ActiveBlock::Reset();
    projectileCounter = 0;
    RewindTimer();
    // The exchange comes first in the test, so the flag is cleared even without an animator. The
    // animator is reset only if a shot was under way, and its pending trigger is cleared so that
    // the clip does not start again.
    if (!std::exchange(shooting, false) || !ShootAnimator) return;
    ShootAnimator->SetTrigger("Reset");
    ShootAnimator->ClearTrigger("Shoot");
}

void ProjectileLauncher::Pause() {
    ActiveBlock::Pause();
    if (ShootAnimator) ShootAnimator->SetSpeed(0);
}

void ProjectileLauncher::Unpause() {
    ActiveBlock::Unpause();
    // A plain speed of 1 holds until the next Act sets the rate of fire again.
    if (ShootAnimator) ShootAnimator->SetSpeed(1);
}

}  // namespace brambleton
