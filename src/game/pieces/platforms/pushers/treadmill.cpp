/*
 * Moves eight treads round a flat oval and reports the belt's speed to riders. One phase,
 * `animationTimestamp`, drives everything: `Act` advances it, `UpdatePartPositions` spaces the
 * treads evenly from it, and `SetPartTransform` turns a tread's phase into a place and an angle.
 * `SetRunning` holds the switch that `Act` and `BeltMotion` obey, and the mass ratio found in
 * `Act` slows both the treads and the reported speed.
 */
#include "game/pieces/platforms/pushers/treadmill.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/system/log.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/pieces/platforms/pushers/treadmill_part.h"

namespace brambleton {

REGISTER_COMPONENT(Treadmill);

namespace {

constexpr float FullTurn = 360;

}  // namespace

void Treadmill::Describe(Fields& fields) {
    MultipieceBlock::Describe(fields);
    fields.Optional("TreadmillAnimator", TreadmillAnimator);
    fields.Optional("LargeCollider", LargeCollider);
    fields.Optional("TreadmillSoundEvent", TreadmillSoundEvent);
    fields.Optional("innerRadius", innerRadius);
    fields.Optional("fullRevolutionTime", fullRevolutionTime);
}

void Treadmill::OnCreate() {
    MultipieceBlock::OnCreate();
    IgnoreFrame(true);
    pms = {PhysicsModifier(PhysicsModifier::ModType::Treadmill, 0, Vec2(), &GetObject())};
    // A missing part keeps its empty slot, because a tread's index decides its place on the belt.
    for (const Ref<MultipiecePart>& part : Parts) partsRB.push_back(part ? part->Find<Body>() : nullptr);
    // Must come before the treads are placed, since their straight runs are interpolated between
    // these points.
    RecalculateColliderPositions();
    animationTimestamp = 0;
    UpdatePartPositions();
}

// Treads overlap the frame as they go round, so their collisions with it are switched off. Without
// `everyCollider`, this covers just the first collider found on a part.
void Treadmill::IgnoreFrame(bool everyCollider) {
    if (!LargeCollider) return;
    for (const Ref<MultipiecePart>& part : LiveParts()) {
        std::vector<Ref<Collider>> colliders = part->FindAllInChildren<Collider>(Inactive::Include);
        if (!everyCollider && colliders.size() > 1) colliders.resize(1);
        for (const Ref<Collider>& collider : colliders) Physics::IgnorePair(*collider, *LargeCollider);
    }
}

void Treadmill::RecalculateColliderPositions() {
    // Eight corner points, counterclockwise from the top right. At a radius of 0.25 the top runs
    // from (1, 0.25) to (-1, 0.25), and the left end reaches out to (-1.25, 0).
    const float r = innerRadius;
    colliderPositions = {Vec2(1, r),   Vec2(0, r),  Vec2(-1, r), Vec2(-(r + 1), 0),
                         Vec2(-1, -r), Vec2(0, -r), Vec2(1, -r), Vec2(r + 1, 0)};
}

void Treadmill::Enable() {
    MultipieceBlock::Enable();
    IgnoreFrame(false);
}

void Treadmill::EnablePlacement(bool showGuides) {
    MultipieceBlock::EnablePlacement(showGuides);
    IgnoreFrame(false);
}

void Treadmill::SetRunning(bool on) {
    if (TreadmillAnimator) TreadmillAnimator->SetBool("TreadmillOn", on);
    animationOn = on;
}

void Treadmill::Activate() {
    MultipieceBlock::Activate();
    SetRunning(true);
    if (!TreadmillSoundEvent.empty()) Audio::Post(TreadmillSoundEvent, GetObject());
}

void Treadmill::Disable() {
    MultipieceBlock::Disable();
    SetRunning(false);
}

void Treadmill::Reset() {
    MultipieceBlock::Reset();
    // Unlike the belt's own steps, this jump is no motion to pass on to riders.
    ResetPartPositions();
    if (TreadmillAnimator) TreadmillAnimator->SetTrigger("Reset");
    SetRunning(false);
}

// Both samples of a tread's motion are overwritten after the move. Otherwise the jump back to the
// start would be measured as one very fast step.
void Treadmill::ResetPartPositions() {
    animationTimestamp = 0;
    UpdatePartPositions();
    for (const Ref<MultipiecePart>& part : LiveParts()) {
        if (const Ref<TreadmillPart> tread = part.As<TreadmillPart>()) tread->ForgetMotion();
    }
}

void Treadmill::Pause() {
    animationSpeed = 0;
}

void Treadmill::Unpause() {
    if (!Paused()) animationSpeed = 1;
}

// Refreshes the stored modifier on every request, so riders get the present speed.
PhysicsModifiers Treadmill::BeltMotion() {
    PhysicsModifier& belt = pms.front();
    belt.Direction = {-GetObject().LocalScale().x, 0};
    // A straight segment is one unit long and a turn has eight, so at normal rotator speed and 5 s
    // a turn the belt runs at 8 / 5 = 1.6 units a second. A mass ratio of 2 halves that to 0.8.
    belt.Magnitude =
        animationOn ? Modifiers::GetInstance().RotatorSpeed() * TreadCount / fullRevolutionTime / massSpeedRatio : 0;
    return StoredModifiers();
}

void Treadmill::Act(float deltaTime) {
    if (!animationOn) return;
    massSpeedRatio = calculateMassRatio();
    animationSpeed = 1 / massSpeedRatio;
    // Counted in turns: at 5 s a turn and no extra load, a step of 0.02 s adds 0.004.
    animationTimestamp += Modifiers::GetInstance().RotatorSpeed() * animationSpeed / fullRevolutionTime * deltaTime;
    // Keeps the fraction past a whole turn, so the belt doesn't jerk as it wraps.
    if (animationTimestamp >= 1) animationTimestamp -= 1;
    UpdatePartPositions();
}

void Treadmill::UpdatePartPositions() {
    const float baseRotation = Round(ToEuler(GetObject().LocalRotation()).z);
    for (int index = 0; index < Count(partsRB); ++index) {
        // Treads sit an eighth of a turn apart. Tread 3 at a timestamp of 0.7 has 0.375 + 0.7 =
        // 1.075, which wraps to 0.075.
        float phase = index * (1.0f / TreadCount) + animationTimestamp;
        if (phase >= 1) phase -= 1;
        SetPartTransform(phase, baseRotation, partsRB[index].Get());
    }
}

// Expects `t` from 0 up to but not including 1. The whole part of eight times `t` picks the
// segment and the rest is the progress in it: 0.3 gives 2.4, so segment 2 at 0.4.
void Treadmill::SetPartTransform(float t, float treadmillBaseRotation, Body* partRB) {
    if (!partRB) return Log::Error("Part is null!");
    const int segment = static_cast<int>(std::floor(TreadCount * t));
    if (segment < 0 || segment >= TreadCount) {
        return Log::Error("ERROR! SetPartTransform: Impossible quadrant: {}", segment);
    }
    const float progress = TreadCount * t - segment;
    const int next = (segment + 1) % TreadCount;
    const Object& block = GetObject();

    Vec2 local;
    float angle;
    // These are the two halves of the top and of the bottom, where a tread slides without turning.
    // The other four are quarter circles round the ends.
    if (segment == 0 || segment == 1 || segment == 4 || segment == 5) {
        local = Lerp(colliderPositions[segment], colliderPositions[next], progress);
        angle = colliderAngles[segment];
    } else {
        // The last quarter ends at 360, not at the 0 stored for the first point, or the tread
        // would spin backwards from 270.
        const float end = segment == 7 ? FullTurn : colliderAngles[next];
        const float turned = colliderAngles[segment] + progress * (end - colliderAngles[segment]);
        const Vec2 centre{segment < 4 ? -1 : 1, 0};
        // In segment 2 at progress 0.4 the tread has turned 36 degrees about (-1, 0). At 90
        // degrees it arrives at (-1.25, 0), just where segment 3 takes over.
        local = centre + Rotated({0, innerRadius}, turned);
        // The world matrix mirrors the position but not this angle, so a mirrored piece needs it
        // reversed: 36 becomes 324.
        angle = block.LocalScale().x < 0 ? FullTurn - turned : turned;
    }
    partRB->SetPosition(Vec2(block.WorldMatrix() * Vec4(local, 0, 1)));
    partRB->SetAngle(angle + treadmillBaseRotation);
}

}  // namespace brambleton
