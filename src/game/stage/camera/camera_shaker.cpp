/*
 * Shakes a target by placing it at random offsets from its position at start until a timer runs
 * out, then puts it back. An animator on this object is off meanwhile.
 */
#include "game/stage/camera/camera_shaker.h"

#include "engine/anim/animator.h"
#include "engine/system/math/random.h"

namespace brambleton {

namespace {

Vec3 RandomPointInUnitSphere() {
    Vec3 point;
    do {
        // A point of the cube is drawn again if it falls outside the ball, as (1, 1, 0) does at
        // length 1.41; this keeps the spread even.
        for (int axis = 0; axis < 3; ++axis) point[axis] = Random().Range(-1.0f, 1.0f);
    } while (glm::length(point) > 1);
    return point;
}

}  // namespace

REGISTER_COMPONENT(CameraShaker);

void CameraShaker::Describe(Fields& fields) {
    fields.Required("targetTransform", targetTransform);
    fields.Optional("shakeAmount", shakeAmount);
    fields.Operation<&CameraShaker::StartShake>("StartShake");
}

void CameraShaker::OnStart() {
    initialPosition = targetTransform->Position();
}

void CameraShaker::StartShake(float duration) {
    // A new shake replaces the time left of the old one, even if it is shorter.
    shakeTimer = duration;
    EnableAnimator(false);
}

void CameraShaker::OnUpdate() {
    if (shakeTimer <= 0 || isPaused) return;
    shakeTimer -= Time::Delta();
    if (shakeTimer > 0) {
        targetTransform->SetPosition(initialPosition + RandomPointInUnitSphere() * shakeAmount);
    } else {
        targetTransform->SetPosition(initialPosition);
        EnableAnimator(true);
    }
}

void CameraShaker::EnableAnimator(bool on) {
    if (const Ref<Animator> animator = Find<Animator>()) animator->SetEnabled(on);
}

}  // namespace brambleton
