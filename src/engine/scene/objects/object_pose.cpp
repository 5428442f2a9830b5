#include <bit>

#include "engine/scene/objects/component.h"
#include "engine/scene/objects/object.h"

namespace brambleton {
namespace {

/// Exactly no turn, without the signs of zero that would carry into the axes.
bool IsPlainNoRotation(Quat rotation) {
    return rotation.w == 1 && (std::bit_cast<uint32_t>(rotation.x) | std::bit_cast<uint32_t>(rotation.y) |
                               std::bit_cast<uint32_t>(rotation.z)) == 0;
}

/// Its three columns, each one of its axes times its scale on that axis.
[[gnu::always_inline]] inline glm::mat3 ScaledAxes(Quat rotation, Vec3 scale) {
    glm::mat3 axes = IsPlainNoRotation(rotation) ? glm::mat3(1) : glm::mat3_cast(rotation);
    return {axes[0] * scale.x, axes[1] * scale.y, axes[2] * scale.z};
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = ScaledAxes(rotation, scale);
    return {Vec4(axes[0], 0), Vec4(axes[1], 0), Vec4(axes[2], 0), Vec4(position, 1)};
}

/// Writes `above * Compose(position, rotation, scale)` to the bit, without the terms of the composed matrix's last row.
/// Each column of the product is summed in the order of the full product's. The zeros of that row still reach the
/// sums: multiplied by `above`'s last column they give a zero of its sign, or a NaN where it is not finite, and a sum
/// of minus zero with plus zero is plus zero. Its one multiplies that column and leaves it as it was. `out` may be
/// `above`.
[[gnu::always_inline]] inline void ComposeUnder(const Mat4& above, Vec3 position, Quat rotation, Vec3 scale,
                                                Mat4& out) {
    const glm::mat3 axes = ScaledAxes(rotation, scale);
    const Vec4 zeros = above[3] * 0.0f;
    auto turned = [&](Vec3 axis) { return above[0] * axis.x + above[1] * axis.y + above[2] * axis.z + zeros; };
    const Vec4 x = turned(axes[0]);
    const Vec4 y = turned(axes[1]);
    const Vec4 z = turned(axes[2]);
    const Vec4 shift = above[0] * position.x + above[1] * position.y + above[2] * position.z + above[3];
    // Column by column: a whole matrix's assignment is a loop.
    out[0] = x;
    out[1] = y;
    out[2] = z;
    out[3] = shift;
}

Vec3 Signs(Vec3 v) {
    return {Sign(v.x), Sign(v.y), Sign(v.z)};
}

/// A turn as it appears through a scale: a mirror reverses it. Its own inverse.
Quat Mirrored(Quat rotation, Vec3 scale) {
    Vec3 s = Signs(scale);
    return {rotation.w, rotation.x * s.y * s.z, rotation.y * s.x * s.z, rotation.z * s.x * s.y};
}

float Reciprocal(float value) {
    return value == 0 ? 0 : 1 / value;
}

}  // namespace

void Object::SetLocalPosition(Vec3 position) {
    SetLocalPose(position, localRotation, localScale);
}

void Object::SetLocalRotation(Quat rotation) {
    SetLocalPose(localPosition, rotation, localScale);
}

void Object::SetLocalScale(Vec3 scale) {
    SetLocalPose(localPosition, localRotation, scale);
}

void Object::SetPosition(Vec3 position) {
    // Writing back what was read must not creep by rounding.
    if (position != Position()) SetLocalPosition(parent ? parent->WorldToLocal(position) : position);
}

Quat Object::Rotation() const {
    if (worldStale) RefreshWorldPose();
    if (rotationStale) RefreshWorldRotation();
    return worldRotation;
}

void Object::SetRotation(Quat rotation) {
    if (rotation == Rotation()) return;
    if (parent) rotation = Mirrored(glm::conjugate(parent->Rotation()) * rotation, parent->WorldScale());
    SetLocalRotation(glm::normalize(rotation));
}

Vec3 Object::WorldScale() const {
    if (!parent) return localScale;
    Vec3 inherited = parent->WorldScale();
    if (localRotation == NoRotation) return inherited * localScale;

    Vec3 size = glm::abs(inherited);
    if (size.x != size.y || size.x != size.z) {
        glm::mat3 axes = glm::mat3_cast(localRotation);
        size = {glm::length(axes[0] * size), glm::length(axes[1] * size), glm::length(axes[2] * size)};
    }
    return size * Signs(inherited) * localScale;
}

Vec3 Object::WorldToLocal(Vec3 point) const {
    if (parent) point = parent->WorldToLocal(point);
    Vec3 unscale{Reciprocal(localScale.x), Reciprocal(localScale.y), Reciprocal(localScale.z)};
    return glm::conjugate(localRotation) * (point - localPosition) * unscale;
}

void Object::Teleport(Vec3 position) {
    SetPosition(position);
    ForgetStepStart();
    NotifySubtree(&Component::OnTeleported);
}

Mat4 Object::DrawMatrix() const {
    const Object* moving = this;
    while (moving && !moving->IsBetweenSteps()) moving = moving->parent;
    if (!moving) return WorldMatrix();

    Mat4 local = Compose(localPosition, localRotation, localScale);
    if (moving == this) {
        float t = Time::StepFraction();
        local = Compose(glm::mix(stepStart.position, localPosition, t),
                        glm::slerp(stepStart.rotation, localRotation, t), localScale);
    }
    return parent ? parent->DrawMatrix() * local : local;
}

void Object::SetLocalPose(Vec3 position, Quat rotation, Vec3 scale) {
    if (position == localPosition && rotation == localRotation && scale == localScale) return;
    RememberStepStart(position, rotation);
    localPosition = position;
    localRotation = rotation;
    localScale = scale;
    InvalidateWorldPose();
}

void Object::RememberStepStart(Vec3 position, Quat rotation) {
    if (Time::InStep()) {
        if (stepStart.step != Time::StepCount()) stepStart = {Time::StepCount(), localPosition, localRotation};
    } else if (IsBetweenSteps()) {
        // A write between steps shows at once and in full, on top of the motion under way.
        stepStart.position += position - localPosition;
        stepStart.rotation = rotation * glm::conjugate(localRotation) * stepStart.rotation;
    }
}

void Object::ForgetStepStart() {
    stepStart = {Time::StepCount(), localPosition, localRotation, true};
}

bool Object::IsBetweenSteps() const {
    return stepStart.step == Time::StepCount() && !stepStart.jumped;
}

void Object::InvalidateWorldPose() {
    // Its own components hear of every change, since what changed may be its local pose.
    const bool wasFresh = !worldStale;
    MarkPoseStale();
    if (wasFresh) {
        for (Object* child : children) child->InvalidateInheritedPose();
    }
}

void Object::InvalidateInheritedPose() {
    // Nothing refreshes before its parent does, so below a stale object all are stale, and each has already told its
    // components and taken a version that nobody has read yet.
    if (worldStale) return;
    MarkPoseStale();
    for (Object* child : children) child->InvalidateInheritedPose();
}

void Object::MarkPoseStale() {
    worldStale = true;
    ++poseVersion;
    for (Component* component : poseListeners) component->OnPoseChanged();
}

void Object::ListListeners() {
    poseListeners.clear();
    touchListeners.clear();
    for (Component* component : components) {
        if (!component->created) continue;
        if (component->type->Overrides(Hook::PoseChanged)) poseListeners.push_back(component);
        if (component->type->HearsTouches()) touchListeners.push_back(component);
    }
}

void Object::RefreshWorldPose() const {
    if (parent) {
        ComposeUnder(parent->WorldMatrix(), localPosition, localRotation, localScale, worldMatrix);
    } else {
        worldMatrix = Compose(localPosition, localRotation, localScale);
    }
    worldStale = false;
    rotationStale = true;
}

void Object::RefreshWorldRotation() const {
    // While this pose is fresh, so are those above it, and none of them has changed since.
    worldRotation = localRotation;
    if (parent) {
        worldRotation = parent->Rotation();
        if (localRotation != NoRotation) worldRotation *= Mirrored(localRotation, parent->WorldScale());
    }
    rotationStale = false;
}

}  // namespace brambleton
