/*
 * Moves toward the target each step, at an approach speed that gives way to the follow speed on
 * arrival, and clamps the result to the boundary. Half the view's size is measured once, at the
 * start, and insets the boundary so that the view's edges stay inside it.
 */
#include "game/stage/camera/follow_camera.h"

#include "engine/render/camera.h"
#include "game/core/util/value_helpers.h"

namespace brambleton {

REGISTER_COMPONENT(FollowCamera);

void FollowCamera::Describe(Fields& fields) {
    fields.Optional("target", target);
    fields.Optional("boundary", boundary);
    fields.Optional("followSpeed", followSpeed);
    fields.Optional("targetSpeed", targetSpeed);
}

void FollowCamera::SetTarget(Object* newTarget, float speed) {
    target = newTarget;
    targetSpeed = speed;
}

void FollowCamera::OnStart() {
    Object& object = GetObject();
    if (target) object.Teleport(target->Position() + object.Rotation() * Vec3(0, 0, object.Position().z));
    if (const Camera* camera = Camera::Main()) halfSize = camera->halfHeight * Vec2(camera->Aspect(), 1);
}

void FollowCamera::OnStep() {
    if (!target) return;
    Vec2 position = GetObject().Position2D();
    const Vec2 move = Approach(target->Position2D() - position);
    if (followTarget) position += move;

    const Vec3 inset = ToVec3(halfSize);
    GetObject().SetPosition(
        Vec2(Util_Vector3::Clamp(ToVec3(position), boundary.Min() + inset, boundary.Max() - inset)));
}

Vec2 FollowCamera::Approach(Vec2 way) {
    if (targetSpeed <= 0) return way;
    const float reach = targetSpeed * Time::UnscaledDelta();
    // At speed 10 and a delta of 0.02 the reach is 0.2. A target closer than that is met exactly,
    // and `followSpeed` takes over from the next step.
    if (glm::length(way) >= reach) return Normalized(way) * reach;
    targetSpeed = followSpeed;
    return way;
}

}  // namespace brambleton
