/*
 * Turns a spiked block over on a timer: once enough time has built up, `Act` inverts the flag it
 * keeps and passes it to the animator, whose clip shows the turn. A reset brings flag, clip and
 * timer back to the start together, and disabling the block resets it as well.
 */
#include "game/pieces/platforms/blocks/flipping_block.h"

#include "engine/anim/animator.h"
#include "engine/assets/fields.h"
#include "engine/physics/box_collider.h"
#include "game/core/rules/modifiers/modifiers.h"

namespace brambleton {

REGISTER_COMPONENT(FlippingBlock);

void FlippingBlock::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Required("BottomCollider", BottomCollider);
    fields.Required("HazardCollider", HazardCollider);
    fields.Optional("Interval", Interval);
    fields.Required("FlippingBlockAnimator", FlippingBlockAnimator);
}

void FlippingBlock::OnCreate() {
    ActiveBlock::OnCreate();
    FlippingBlockAnimator->SetBool("Solid", true);
}

void FlippingBlock::Place(int playerNumber, bool sendEvent, bool force) {
    ActiveBlock::Place(playerNumber, sendEvent, force);
    BottomCollider->SetEnabled(true);
    HazardCollider->SetEnabled(true);
}

void FlippingBlock::Act(float deltaTime) {
    timer += deltaTime;
    // A higher platform speed shortens the wait: with Interval 2 and speed 2 the block flips after
    // 1 second.
    if (timer < Interval / Modifiers::GetInstance().PlatformMoveSpeed()) return;
    solid = !solid;
    FlippingBlockAnimator->SetBool("Solid", solid);
    timer = 0;
}

void FlippingBlock::Reset() {
    FlippingBlockAnimator->SetBool("Solid", true);
    solid = true;
    FlippingBlockAnimator->SetTrigger("Reset");
    timer = 0;
}

void FlippingBlock::Disable() {
    ActiveBlock::Disable();
    Reset();
}

void FlippingBlock::Pause() {
    FlippingBlockAnimator->SetSpeed(0);
}

void FlippingBlock::Unpause() {
    FlippingBlockAnimator->SetSpeed(1);
}

}  // namespace brambleton
