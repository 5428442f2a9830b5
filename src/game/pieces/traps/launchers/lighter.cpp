/*
 * Flips a lighter between open and shut on a timer and turns its dial along with it. Act counts
 * the time and sets the animator's parameters but leaves the flame's colliders alone; the
 * animation's events switch those, through LighterAnimationEvents and SetLighterHazardState. Reset
 * shuts the colliders itself, without waiting for the clip.
 */
#include "game/pieces/traps/launchers/lighter.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "game/core/rules/modifiers/modifiers.h"

namespace brambleton {
namespace {

constexpr AnimatorId OpenParameter = "Open";
constexpr AnimatorId TimerParameter = "Timer";
constexpr float DegreesPerPeriod = 180;

}  // namespace

REGISTER_COMPONENT(Lighter);
REGISTER_COMPONENT(LighterAnimationEvents);

void Lighter::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Required("animator", animator);
    fields.Required("fireHazard", fireHazard);
    fields.Optional("interval", interval);
    fields.Optional("dialHolder", dialHolder);
}

void Lighter::OnStart() {
    animator->SetBool(OpenParameter, false);
}

void Lighter::Act(float deltaTime) {
    const float speed = Modifiers::GetInstance().PlatformMoveSpeed();
    timer += deltaTime;
    animator->SetFloat(TimerParameter, timer);
    // A higher platform speed shortens both halves alike: with interval 2 and speed 2 the state
    // flips after 1 second.
    if (timer >= interval / speed) {
        timer = 0;
        lighterOn = !lighterOn;
        animator->SetBool(OpenParameter, lighterOn);
        if (lighterOn) Audio::Post("SFX_Pieces_Flamethrower_Shoot", GetObject());
    }
    TurnDial();
}

void Lighter::TurnDial() {
    if (!dialHolder) return;
    const float speed = Modifiers::GetInstance().PlatformMoveSpeed();
    // Open covers 0 to 180 degrees and shut 180 to 360, so the dial does not jump when the timer
    // returns to zero. With interval 2, speed 2 and timer 0.5 it adds 0.5 / 2 * 2 * 180 = 90,
    // which gives 90 when open and 270 when shut.
    dialHolder->SetLocalAngle((lighterOn ? 0 : DegreesPerPeriod) + timer / interval * speed * DegreesPerPeriod);
}

void Lighter::Reset() {
    ActiveBlock::Reset();
    animator->SetBool(OpenParameter, false);
    lighterOn = false;
    SetLighterHazardState(false);
    timer = 0;
    if (dialHolder) dialHolder->SetLocalRotation(NoRotation);
}

void Lighter::SetLighterHazardState(bool onOff) {
    for (const Ref<Collider>& flame : fireHazard->FindAll<Collider>()) flame->SetEnabled(onOff);
}

void LighterAnimationEvents::Describe(Fields& fields) {
    fields.Required("lighter", lighter);
    fields.Operation<&LighterAnimationEvents::OnLighterOn>("OnLighterOn");
    fields.Operation<&LighterAnimationEvents::OnLighterOff>("OnLighterOff");
}

void LighterAnimationEvents::OnLighterOn() {
    lighter->SetLighterHazardState(true);
}

void LighterAnimationEvents::OnLighterOff() {
    lighter->SetLighterHazardState(false);
}

}  // namespace brambleton
