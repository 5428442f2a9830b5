/*
 * Runs a shot timer, traces each shot in one go and leaves its drawing to spawned streaks and
 * pucks. OnUpdate starts the shot clip, and the clip calls back into ShootProjectile, which opens
 * a chain of legs: ThrowPuck casts one leg, and doRedirect either carries it on by calling
 * ThrowPuck again with a higher count or lets it end at the hit. Two effects outlast the trace and
 * are finished in OnPieceStep: the push on a character and the trigger object shown at the impact.
 */
#include "game/pieces/traps/launchers/hockey_shooter.h"

#include <cmath>
#include <limits>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/frame/time.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "game/character/character.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/pieces/transport/animal_cannon.h"
#include "game/pieces/transport/teleporter.h"
#include "game/pieces/traps/launchers/projectile_launcher.h"
#include "game/saves/unlocks/unlock_box.h"
#include "game/stage/screen_wrapping.h"

namespace brambleton {
namespace {

constexpr AnimatorId ShootTrigger = "Shoot";
constexpr AnimatorId ResetTrigger = "Reset";

/// Legs of one shot, past which the puck is given up.
constexpr int MostRedirects = 100;
// Reach of the cast for one leg; a leg that hits nothing is still searched over this length for
// edges, teleporters and cannons.
constexpr float TraceLength = 1000;
/// How far a shot that meets nothing is drawn.
constexpr float MissLength = 100;
/// Hits that the teleporter and cannon searches look at.
constexpr int SearchHits = 10;
/// A shot that comes back this close to the muzzle stops there.
constexpr float ReturnRadius = 0.5f;
/// Physics steps for which the stand-in for the puck stays at its impact point.
constexpr int ImpactSteps = 3;
// Stands for "not found" when distances are compared, so a missing candidate loses to one that was
// found.
constexpr float FarAway = std::numeric_limits<float>::max();

Vec3 Flat(Vec3 point) {
    return {point.x, point.y, 0};
}

Vec3 Turned(Vec3 direction, float degrees) {
    return FromAngle(degrees) * direction;
}

}  // namespace

REGISTER_COMPONENT(HockeyShooter);

void HockeyShooter::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Required("puckStreak", puckStreak);
    fields.Required("puckSprite", puckSprite);
    fields.Optional("interval", interval);
    fields.Required("RayStart", RayStart);
    fields.Required("RayEnd", RayEnd);
    fields.Optional("pushCharacterStrength", pushCharacterStrength);
    fields.Optional("VerticalPushExtra", VerticalPushExtra);
    fields.Optional("puckInteractsLayers", puckInteractsLayers);
    fields.Optional("boxcastSize", boxcastSize);
    fields.Optional("impactProjectileTrigger", impactProjectileTrigger);
    fields.Optional("puckSpriteSortingLayerName", puckSpriteSortingLayerName);
    fields.Optional("puckSpriteSortingOrder", puckSpriteSortingOrder);
    fields.Operation<&HockeyShooter::ShootProjectile>("ShootProjectile");
    fields.Operation<&HockeyShooter::warningSound>("warningSound");
    fields.Operation<&HockeyShooter::shootingSound>("shootingSound");
}

void HockeyShooter::OnStart() {
    ActiveBlock::OnStart();
    anim = GetObject().FindInChildren<Animator>();
    UpdateInitialDelay();
    // Starting below zero puts the delay on top of the first interval: with a delay of 0.5 and an
    // interval of 2 the first shot starts after 2.5 seconds of active time.
    lastShot = -initialDelay;
    raycastResultCache.reserve(SearchHits);
    MakeWrapBox();
    HideProjectileTrigger();
}

// The bounds are read once, at the start. Without a ScreenWrapping that has a collider, wraps
// stays false and no leg crosses an edge.
void HockeyShooter::MakeWrapBox() {
    const Ref<ScreenWrapping> wrapping = Scene::Find<ScreenWrapping>(Inactive::Include);
    const Ref<Collider> box = wrapping ? wrapping->Find<Collider>() : nullptr;
    if (!box) return;
    const Bounds bounds = box->WorldBounds();
    wraps = true;
    wrapMinX = bounds.Min().x;
    wrapMaxX = bounds.Max().x;
    wrapMinY = bounds.Min().y;
    wrapMaxY = bounds.Max().y;
    wrapWidth = wrapMaxX - wrapMinX;
    wrapHeight = wrapMaxY - wrapMinY;
}

void HockeyShooter::UpdateInitialDelay() {
    initialDelay = ProjectileLauncher::InitialDelay();
}

SortingLayer HockeyShooter::PuckSpriteSortingLayerID(const std::string& name) {
    // The cache is shared by all shooters, so the name counts on the first call alone.
    if (!puckSpriteSortingLayerID) puckSpriteSortingLayerID = SortingLayer::Named(name);
    return *puckSpriteSortingLayerID;
}

// ---- The timer

void HockeyShooter::OnUpdate() {
    // Refreshed even while paused, but a new value has no effect until Reset or Enable next sets
    // lastShot from it.
    UpdateInitialDelay();
    if (Paused() || !isActive) return;
    lastShot += Time::Delta();
    // The shooting flag stays up until the clip calls ShootProjectile, so a slow clip is not
    // triggered a second time. Without an animator no shot is started here.
    if (anim && lastShot >= modInterval && !shooting) {
        anim->SetTrigger(ShootTrigger);
        shooting = true;
        lastShot = 0;
    }
}

void HockeyShooter::OnPieceStep() {
    // The push waits here for as long as the target is DeathFrozen, which is why ThrowPuck stores
    // it instead of applying it. If the target is gone, the switch is simply cleared.
    if (addImpulseSwitch && (!impulseTarget || !impulseTarget->DeathFrozen())) {
        addImpulseSwitch = false;
        if (impulseTarget) impulseTarget->AddImpulse(impulseToAdd, 0.1f, false);
    }
    if (impactProjectileTriggerAnimator && !impactProjectileTriggerAnimator.Step()) {
        impactProjectileTriggerAnimator = Routine();
    }
}

void HockeyShooter::Activate() {
    ActiveBlock::Activate();
    const float rateOfFire = Modifiers::GetInstance().RateOfFire();
    // An interval of 2 at a rate of fire of 2 becomes 1 second.
    modInterval = interval / rateOfFire;
    if (rateOfFire > 1 && anim) anim->SetSpeed(rateOfFire);
}

void HockeyShooter::Reset() {
    ActiveBlock::Reset();
    lastShot = -initialDelay;
    // The animator is sent back only if a shot was under way. Clearing the shoot trigger keeps one
    // that was not yet consumed from starting the clip after the reset.
    if (std::exchange(shooting, false) && anim) {
        anim->SetTrigger(ResetTrigger);
        anim->ClearTrigger(ShootTrigger);
    }
    HideProjectileTrigger();
    // Drops the countdown as well, as the trigger it would hide is hidden already.
    impactProjectileTriggerAnimator = Routine();
}

void HockeyShooter::Enable() {
    ActiveBlock::Enable();
    lastShot = -initialDelay;
}

void HockeyShooter::Disable() {
    ActiveBlock::Disable();
    // Without this a clip cut short would leave the flag up, and OnUpdate would start no further
    // shot.
    shooting = false;
}

void HockeyShooter::Pause() {
    ActiveBlock::Pause();
    if (anim) anim->SetSpeed(0);
}

void HockeyShooter::Unpause() {
    ActiveBlock::Unpause();
    // The piece can still count as paused after the base call, and then the clip has to stay
    // frozen.
    if (!Paused() && anim) anim->SetSpeed(Modifiers::GetInstance().RateOfFire());
}

void HockeyShooter::warningSound() {
    Audio::Post("SFX_Pieces_Hockey_Puck_Shooter_Warning", GetObject());
}

void HockeyShooter::shootingSound() {
    Audio::Post("SFX_Pieces_Hockey_Puck_Shooter", GetObject());
}

// ---- The trace

void HockeyShooter::ShootProjectile() {
    // Cleared before the guard, so that a clip event arriving while the piece is disabled still
    // frees the timer for the next shot.
    shooting = false;
    if (Disabled() || !isActive) return;
    lastTraversedTeleporter = {};
    lastShotCannon = {};
    // The cannon memory spans all legs of a shot, unlike the two references above, which are
    // replaced from leg to leg; it has to start empty for each new shot.
    visitedCannons.clear();
    initialLaunchPos = RayStart->Position();
    ThrowPuck(RayStart->Position(), RayEnd->Position() - RayStart->Position(), 0);
}

// Traces one leg. The solid hit is found first because its distance limits the search for anything
// that redirects the puck; impact effects come last, once no redirect has claimed the leg. Counts
// 0 to 100 are traced, so a shot has at most 101 legs.
void HockeyShooter::ThrowPuck(Vec3 rayStart, Vec3 rayDir, int recursions) {
    if (recursions > MostRedirects) {
        Log::Warning("Puck went through too many teleporters and disintegrated into thin air!");
        return;
    }
    const Vec3 unit = glm::normalize(Flat(rayDir));
    const std::optional<CastHit> hit =
        Physics::CastBox({Vec2(rayStart), boxcastSize, 0}, Vec2(unit), TraceLength, {puckInteractsLayers});
    // The z part brings the end of the leg to z 0, where the hit point lies: a start at z 2 gives
    // -2.
    const Vec3 rayVectorToHit = hit ? Vec3(hit->point - Vec2(rayStart), -rayStart.z) : unit * TraceLength;

    // The first leg is exempt, since it starts at the muzzle. On later legs u is how far along the
    // leg the muzzle is passed most closely; it must lie ahead of the start and before the hit.
    // With the muzzle at (0, 0), a leg from (5, 0.3) heading (-1, 0) has u 5 and passes 0.3 away;
    // 0.09 is below 0.25, so the puck stops there.
    if (recursions > 0) {
        const float u = glm::dot(initialLaunchPos - rayStart, unit);
        const Vec3 closest = rayStart + u * unit;
        const Vec3 off = closest - initialLaunchPos;
        if (u > 0 && u < glm::length(rayVectorToHit) && glm::dot(off, off) < ReturnRadius * ReturnRadius) {
            MakeStreak(rayStart, closest, Vec3(0), true);
            Audio::Post("SFX_Pieces_Hockey_Puck_Shooter_Hit", GetObject());
            return;
        }
    }
    // True means that the leg has been drawn and the rest of the shot dealt with, so nothing more
    // may happen here.
    if (doRedirect(rayStart, rayVectorToHit, unit, recursions)) return;

    if (!hit) {
        MakeStreak(rayStart, rayStart + unit * MissLength, Vec3(0), false);
        return;
    }
    const Vec3 point(hit->point, 0);
    const Ref<Object> puck = MakeStreak(rayStart, point, Vec3(hit->normal, 0), true);
    ShowProjectileTrigger(point);
    const Ref<Character> character = hit->collider->FindInParents<Character>();
    if (character && character->HasAuthority()) {
        character->KillCharacter(KillCause(), true, placedByPlayerNumber, false);
        impulseTarget = character;
        // A puck flying along (1, 0) with strength 10 and an extra of 3 pushes by (10, 3).
        impulseToAdd = Vec2(unit) * pushCharacterStrength + Vec2(0, 1) * VerticalPushExtra;
        addImpulseSwitch = true;
    }
    if (!character && puck) Audio::Post("SFX_Pieces_Hockey_Puck_Shooter_Hit", *puck);
    if (const Ref<UnLockBox> box = hit->collider->FindInParents<UnLockBox>()) box->Pop();
}

std::optional<HockeyShooter::WrapEdgeHit> HockeyShooter::WrapEdgeAhead(Vec3 start, Vec3 direction,
                                                                       float hitDistance) const {
    if (!wraps) return std::nullopt;
    float nearest = FarAway;
    // Gives the distance along the line to one edge; this holds only for a direction of length 1.
    // A zero component never reaches its edge and would divide by zero. An edge exactly at the
    // start gives t 0 and is ignored.
    const auto consider = [&](float bound, float from, float along) {
        if (along == 0) return;
        const float t = (bound - from) / along;
        if (t > 0 && t < nearest) nearest = t;
    };
    // On each axis just the edge that the line heads for is tried. From (0, 0) along (0.6, 0.8),
    // with edges at x 6 and y 4, t is 10 and 5; the nearer gives the point (3, 4) and the squared
    // distance 25.
    consider(direction.x < 0 ? wrapMinX : wrapMaxX, start.x, direction.x);
    consider(direction.y < 0 ? wrapMinY : wrapMaxY, start.y, direction.y);
    if (!(nearest < FarAway && nearest * nearest < hitDistance - 0.01f)) return std::nullopt;
    return WrapEdgeHit{start + direction * nearest, nearest * nearest};
}

Vec3 HockeyShooter::AcrossWrapEdge(Vec3 point) const {
    // The margin of 0.1 absorbs rounding in the computed point. Each axis is handled by itself, so
    // a point in a corner crosses both. With edges at -10 and 10, x 10 becomes -10, and the else
    // keeps it from being moved back.
    if (point.x <= wrapMinX + 0.1f) {
        point.x += wrapWidth;
    } else if (point.x >= wrapMaxX - 0.1f) {
        point.x -= wrapWidth;
    }
    if (point.y <= wrapMinY + 0.1f) {
        point.y += wrapHeight;
    } else if (point.y >= wrapMaxY - 0.1f) {
        point.y -= wrapHeight;
    }
    return point;
}

// Finds which comes first on the leg: a wrapping edge, a teleporter or a cannon. All distances
// compared here are squared. The result is false when none of them takes the puck, and ThrowPuck
// then handles the solid hit or the miss.
bool HockeyShooter::doRedirect(Vec3 rayStart, Vec3 rayVectorToHit, Vec3 normalizedDir, int recursions) {
    const std::optional<WrapEdgeHit> wrap =
        WrapEdgeAhead(rayStart, normalizedDir, glm::dot(rayVectorToHit, rayVectorToHit));
    const bool wrapCounts = wrap.has_value();
    const Vec3 wrapPoint = wrap ? wrap->point : Vec3(0);
    const float wrapDistance = wrap ? wrap->distance : FarAway;

    const Vec3 along = Flat(rayVectorToHit);
    Vec3 teleporterPoint(0), cannonPoint(0);
    const Ref<Teleporter> teleporter = FindTeleporter(rayStart, along, teleporterPoint);
    Ref<AnimalCannon> cannon = FindAnimalCannon(rayStart, along, cannonPoint);
    const auto distanceTo = [&](bool found, Vec3 point) {
        const Vec2 d = Vec2(point) - Vec2(rayStart);
        return found ? glm::dot(d, d) : FarAway;
    };
    const float teleporterDistance = distanceTo(teleporter, teleporterPoint);
    float cannonDistance = distanceTo(cannon, cannonPoint);

    // A cannon that has already fired this puck ends the shot if it comes first; otherwise cannons
    // aimed at each other would pass the puck around until the limit. If something else is nearer,
    // the cannon is struck from the comparison.
    if (cannon && visitedCannons.contains(cannon.Get())) {
        if (cannonDistance < wrapDistance && cannonDistance < teleporterDistance) {
            MakeStreak(rayStart, cannonPoint, Vec3(0), true);
            ShowProjectileTrigger(cannonPoint);
            Audio::Post("SFX_Pieces_Hockey_Puck_Shooter_Hit", GetObject());
            return true;
        }
        cannon = {};
        cannonDistance = FarAway;
    }

    if (wrapCounts && wrapDistance < teleporterDistance && wrapDistance < cannonDistance) {
        MakeStreak(rayStart, wrapPoint, Vec3(0), false);
        // Both references are cleared because, after crossing, the puck may rightly meet the same
        // teleporter or cannon again.
        lastTraversedTeleporter = {};
        lastShotCannon = {};
        ThrowPuck(AcrossWrapEdge(wrapPoint), normalizedDir, recursions + 1);
        return true;
    }
    if (!wrapCounts && !teleporter && !cannon) return false;
    // At equal distances the cannon is taken.
    if (teleporter && (!cannon || teleporterDistance < cannonDistance)) {
        MakeStreak(rayStart, teleporterPoint, Vec3(0), false);
        TeleportPuck(normalizedDir, teleporterPoint, *teleporter, recursions);
        return true;
    }
    if (!cannon) return false;
    MakeStreak(rayStart, cannonPoint, Vec3(0), false);
    ShootPuck(normalizedDir, cannonPoint, *cannon, recursions);
    return true;
}

// Unlike the solid cast, this one asks for triggers. The extra 0.01 still catches a teleporter
// flush with the solid hit. The one the puck has just come out of is skipped, as the leg starts
// inside it and would enter it again at once.
Ref<Teleporter> HockeyShooter::FindTeleporter(Vec3 p0, Vec3 dir, Vec3& hitPoint) {
    hitPoint = Vec3(0);
    const int count = Physics::CastBox({Vec2(p0), boxcastSize, 0}, Vec2(dir), glm::length(dir) + 0.01f,
                                       {puckInteractsLayers, Triggers::Hit}, raycastResultCache);
    for (int index = 0; index < std::min(count, SearchHits); ++index) {
        const CastHit& hit = raycastResultCache[index];
        const Ref<Teleporter> teleporter = hit.collider ? hit.collider->FindInParents<Teleporter>() : nullptr;
        if (teleporter && teleporter != lastTraversedTeleporter && teleporter->CanTeleport()) {
            hitPoint = Vec3(hit.point, 0);
            return teleporter;
        }
    }
    return {};
}

// Fills the same cache as FindTeleporter, so neither may rely on the hits of the other afterwards.
// The cannon just fired from is skipped, but earlier ones are returned for doRedirect to judge.
Ref<AnimalCannon> HockeyShooter::FindAnimalCannon(Vec3 p0, Vec3 dir, Vec3& hitPoint) {
    hitPoint = Vec3(0);
    const int count = Physics::CastBox({Vec2(p0), boxcastSize, 0}, Vec2(dir), glm::length(dir) + 0.01f,
                                       {puckInteractsLayers, Triggers::Hit}, raycastResultCache);
    for (int index = 0; index < std::min(count, SearchHits); ++index) {
        const CastHit& hit = raycastResultCache[index];
        const Ref<AnimalCannon> cannon = hit.collider ? hit.collider->FindInParents<AnimalCannon>() : nullptr;
        if (cannon && cannon != lastShotCannon) {
            hitPoint = Vec3(hit.point, 0);
            return cannon;
        }
    }
    return {};
}

void HockeyShooter::TeleportPuck(Vec3 rayDir, Vec3 teleporterHitPoint, Teleporter& foundTeleporter, int recursions) {
    const Ref<Teleporter> destination = foundTeleporter.Destination;
    // A teleporter with no destination swallows the puck: its streak is drawn up to here and the
    // shot ends.
    if (!destination) return;
    lastTraversedTeleporter = destination;
    lastShotCannon = {};
    const Object& entry = foundTeleporter.GetObject();
    const Object& exit = destination->GetObject();
    // Going through local space keeps the puck's place relative to the teleporter, and the
    // direction turns with it: from an entry at 0 degrees to an exit at 90, (1, 0) leaves as (0,
    // 1).
    const Vec3 exitPoint = exit.LocalToWorld(entry.WorldToLocal(teleporterHitPoint));
    const Vec3 exitDirection = exit.Rotation() * (glm::inverse(entry.Rotation()) * rayDir);
    foundTeleporter.SpawnProjectileSendParticle(teleporterHitPoint);
    destination->SpawnProjectileSendParticle(exitPoint);
    ThrowPuck(exitPoint, exitDirection, recursions + 1);
}

void HockeyShooter::ShootPuck(Vec3 /*rayDir*/, Vec3 /*cannonHitPoint*/, AnimalCannon& foundCannon, int recursions) {
    lastShotCannon = Ref<AnimalCannon>(&foundCannon);
    lastTraversedTeleporter = {};
    visitedCannons.insert(&foundCannon);
    const Object& cannon = foundCannon.GetObject();
    const Vec3 scale = cannon.LocalScale();
    // Accounts for a cannon flipped by negative scale. With boostAngle 45 and no rotation, a flip
    // in x gives 135 degrees, up and to the left, a flip in y 315, and both 225.
    const float baseAngle = scale.y < 0 && scale.x < 0 ? 180 : scale.y < 0 ? 270 : scale.x < 0 ? 90 : 0;
    const Vec3 exitDirection = Turned(Vec3(1, 0, 0), foundCannon.boostAngle + baseAngle + cannon.Angle());
    ThrowPuck(foundCannon.LaunchPosition(), exitDirection, recursions + 1);
}

// ---- What is seen

Ref<Object> HockeyShooter::MakeStreak(Vec3 streakStartPosition, Vec3 puckHitPosition, Vec3 puckHitNormal,
                                      bool showPuck) {
    const SortingLayer layer = PuckSpriteSortingLayerID(puckSpriteSortingLayerName);
    const Ref<PuckStreak> streak = puckStreak.Instantiate({.position = Vec3(0), .rotation = GetObject().Rotation()});
    // Legs that go on, and misses, get a streak without a puck. Streaks are sorted one below the
    // puck, so it stays in front.
    if (!showPuck) {
        streak->startPuck(streakStartPosition, puckHitPosition, layer, puckSpriteSortingOrder - 1);
        return {};
    }
    const Ref<PuckSprite> puck =
        puckSprite.Instantiate({.position = puckHitPosition, .rotation = GetObject().Rotation()});
    // Has to be in place before PuckSprite::OnStart, which takes the bounce from it; a zero normal
    // gives no bounce.
    puck->normalOfCollision = puckHitNormal;
    puck->SetSortingLayer(layer, puckSpriteSortingOrder);
    streak->puckSprite = puck;
    streak->startPuck(streakStartPosition, puckHitPosition, layer, puckSpriteSortingOrder - 1);
    return Ref<Object>(&puck->GetObject());
}

void HockeyShooter::ShowProjectileTrigger(Vec3 impactPosition) {
    if (!impactProjectileTrigger) return;
    impactProjectileTrigger->SetActive(true);
    impactProjectileTrigger->SetPosition(impactPosition);
    // Replacing the routine restarts the count, so a new impact during an old one gets its full
    // time.
    impactProjectileTriggerAnimator = HideProjectileTriggerAfter(ImpactSteps);
}

void HockeyShooter::HideProjectileTrigger() {
    if (!impactProjectileTrigger) return;
    impactProjectileTrigger->SetLocalPosition(Vec3(0));
    impactProjectileTrigger->SetActive(false);
}

Routine HockeyShooter::HideProjectileTriggerAfter(int frames) {
    for (int frame = 0; frame < frames; ++frame) co_await NextStep();
    HideProjectileTrigger();
}

}  // namespace brambleton
