/*
 * Raises and lowers a water column on a timer, with its collider and cap moving along. Act counts
 * the wait and then has Toggle flip the state; Grow moves the height a little per call and, at the
 * end of the stroke, clears animating so that the next wait can begin. SetHeight keeps size,
 * centre and cap in step.
 */
#include "game/pieces/traps/launchers/fire_hydrant.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/box_collider.h"
#include "game/core/rules/modifiers/modifiers.h"

namespace brambleton {
namespace {

constexpr AnimatorId OnParameter = "On";
constexpr float LowestHeight = 0.001f;  ///< World units: the column is never quite gone.

}  // namespace

REGISTER_COMPONENT(FireHydrant);

void FireHydrant::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Required("Geyser", Geyser);
    fields.Required("Cap", Cap);
    fields.Optional("capProjectile", capProjectile);
    fields.Optional("HydrantAnimator", HydrantAnimator);
    fields.Optional("Interval", Interval);
    fields.Optional("riseTime", riseTime);
    fields.Optional("fallTime", fallTime);
    fields.Optional("riseHeight", riseHeight);
}

void FireHydrant::OnStart() {
    SetAnimatorOn(false);
    height = Geyser->Size().y;
}

void FireHydrant::SetAnimatorOn(bool value) {
    if (HydrantAnimator) HydrantAnimator->SetBool(OnParameter, value);
}

void FireHydrant::Act(float deltaTime) {
    if (!animating) timer += deltaTime;
    // The stroke is not part of the wait, since the timer stands still while animating. Interval 2
    // at platform speed 2 waits 1 second.
    if (!animating && timer >= Interval / Modifiers::GetInstance().PlatformMoveSpeed()) Toggle();
    Grow(deltaTime);
}

void FireHydrant::Toggle() {
    on = !on;
    SetAnimatorOn(on);
    timer = 0;
    animating = true;
    // The collider goes off as soon as the column starts to fall; the sound below depends on it
    // and so plays on the rise alone.
    Geyser->SetEnabled(on && !disabled);
    if (capProjectile) capProjectile->SetEnabled(on);
    if (Geyser->IsEnabled()) Audio::Post("SFX_Pieces_Fire_Hydrant", GetObject());
}

void FireHydrant::Grow(float deltaTime) {
    float h = height;
    if (on) {
        if (h >= riseHeight) {
            animating = false;
            Cap->SetLocalPosition(Vec3(0, height, 0));
            return;
        }
        h = std::min(h + riseHeight * deltaTime / riseTime, riseHeight);
    } else {
        if (h <= LowestHeight) {
            animating = false;
            Cap->SetLocalPosition(Vec3(0, height, 0));
            return;
        }
        // With riseHeight 3 and fallTime 0.5 the top sinks 6 units a second, or 0.12 in a step of
        // 0.02. A fallTime of zero drops it at once instead of dividing by it.
        h = fallTime > 0 ? std::max(h - riseHeight * deltaTime / fallTime, LowestHeight) : LowestHeight;
    }
    SetHeight(h);
}

void FireHydrant::SetHeight(float newHeight) {
    height = newHeight;
    Geyser->SetSize({Geyser->Size().x, newHeight});
    // The box is placed by its centre, so half the height keeps its foot at 0: height 3 puts the
    // centre at 1.5 and the cap at 3.
    Geyser->GetObject().SetLocalPosition(Vec3(0, newHeight / 2, 0));
    Cap->SetLocalPosition(Vec3(0, newHeight, 0));
}

void FireHydrant::Disable() {
    ActiveBlock::Disable();
    SetAnimatorOn(false);
    on = false;
    timer = 0;
    Geyser->SetEnabled(false);
    SetHeight(LowestHeight);
}

void FireHydrant::Reset() {
    ActiveBlock::Reset();
    SetAnimatorOn(false);
    timer = 0;
    on = false;
    animating = false;
    SetHeight(LowestHeight);
}

void FireHydrant::Enable() {
    ActiveBlock::Enable();
    timer = 0;
}

void FireHydrant::Pause() {
    ActiveBlock::Pause();
    if (HydrantAnimator) HydrantAnimator->SetSpeed(0);
}

void FireHydrant::Unpause() {
    ActiveBlock::Unpause();
    if (HydrantAnimator) HydrantAnimator->SetSpeed(1);
}

}  // namespace brambleton
