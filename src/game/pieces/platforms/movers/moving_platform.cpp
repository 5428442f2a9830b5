/*
 * Moves a body back and forth along a line by counting the distance covered on the current leg and
 * reversing at the limit. Act also measures the velocity actually reached, and the modifier
 * queries hand that to riders. Place and Reset set the start position, direction and last position
 * anew, so that neither jump is measured as motion.
 */
#include "game/pieces/platforms/movers/moving_platform.h"

#include "engine/anim/animator.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/pieces/platforms/movers/measured_motion.h"

namespace brambleton {

REGISTER_COMPONENT(MovingPlatform);

void MovingPlatform::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Optional("moveSpeed", moveSpeed);
    fields.Optional("moveAngle", moveAngle);
    fields.Optional("maxDistance", maxDistance);
    fields.Optional("Fan", Fan);
}

void MovingPlatform::OnCreate() {
    ActiveBlock::OnCreate();
    startPos = GetObject().Position();
    UpdateMoveDir();
    pms = {PhysicsModifier(PhysicsModifier::ModType::BaseMotion,
                           Modifiers::GetInstance().PlatformMoveSpeed() * moveSpeed, Vec2(moveDir), &GetObject())};
}

void MovingPlatform::OnStart() {
    ActiveBlock::OnStart();
    animator = FindInChildren<Animator>();
    rb = Find<Body>();
    startPos = GetObject().Position();
}

void MovingPlatform::UpdateMoveDir() {
    moveDir = ToVec3(Rotated({1, 0}, GetObject().Angle() + moveAngle), 0);
}

void MovingPlatform::Place(int playerNumber, bool sendEvent, bool force) {
    ActiveBlock::Place(playerNumber, sendEvent, force);
    startPos = GetObject().Position();
    lastPosition = Vec2(startPos);
    UpdateMoveDir();
}

void MovingPlatform::Enable() {
    ActiveBlock::Enable();
    ShowFan(true);
}

void MovingPlatform::Disable() {
    ActiveBlock::Disable();
    ShowFan(false);
}

void MovingPlatform::ShowFan(bool show) {
    // The fan is optional, and so are its collider and sprite.
    if (!Fan) return;
    if (Ref<Collider> collider = Fan->Find<Collider>()) collider->SetEnabled(show);
    if (Ref<Sprite> sprite = Fan->Find<Sprite>()) sprite->SetEnabled(show);
}

void MovingPlatform::Pause() {
    if (animator) animator->SetSpeed(0);
}

void MovingPlatform::Unpause() {
    if (animator) animator->SetSpeed(1);
}

PhysicsModifiers MovingPlatform::MeasuredMotion() {
    SetMeasuredMotion(pms.front(), velocity);
    return StoredModifiers();
}

void MovingPlatform::Act(float deltaTime) {
    // The turn comes at the start of the act after the one that reached the end, so a leg's last
    // move is completed first.
    if (amountMoved >= maxDistance) {
        amountMoved = 0;
        moveDir = -moveDir;
    }

    float step = Modifiers::GetInstance().PlatformMoveSpeed() * moveSpeed * deltaTime / calculateMassRatio();
    // Cuts the last step short: with a limit of 3, 2.99 covered and a step of 0.04, the platform
    // moves only 0.01.
    if (amountMoved + step > maxDistance) step = maxDistance - amountMoved;
    rb->MoveTo(rb->Position() + step * Vec2(moveDir));
    amountMoved += step;

    const Vec2 position = rb->Position();
    velocity = (position - lastPosition) / deltaTime;
    lastPosition = position;
}

void MovingPlatform::Reset() {
    GetObject().Teleport(startPos);
    lastPosition = Vec2(startPos);
    velocity = {};
    // Act negates the direction at each turn, so it is worked out again here to make the next run
    // start outward.
    UpdateMoveDir();
    amountMoved = 0;
}

}  // namespace brambleton
