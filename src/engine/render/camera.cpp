/*
 * Keeps a list of the enabled cameras, picks among them by drawing order, and converts points
 * between the world, the view (0 to 1 across) and the screen. The conversions all rest on
 * `HalfSizeAt`, so both projections share one path. They use `fieldOfView` as it stands, while
 * `WorldToClip` may use a value blended between two steps. That blend needs `OnStep` to run before
 * the `OnUpdate` that follows it.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/screen.h"

namespace brambleton {
namespace {

std::vector<Camera*> enabledCameras;

// The serial breaks ties, so cameras of equal order still sort the same way every time.
bool DrawsEarlier(const Camera* a, const Camera* b) {
    return std::pair(a->order, a->Serial()) < std::pair(b->order, b->Serial());
}

}  // namespace

REGISTER_COMPONENT(Camera);

void Camera::Describe(Fields& fields) {
    fields.Optional("orthographic", orthographic);
    fields.Optional("fieldOfView", fieldOfView);
    fields.Optional("halfHeight", halfHeight);
    fields.Optional("nearClip", nearClip);
    fields.Optional("farClip", farClip);
    fields.Optional("mirrorX", mirrorX);
    fields.Optional("mirrorY", mirrorY);
    fields.Optional("layers", layers);
    fields.Optional("order", order);
    fields.Optional("main", main);
    fields.Optional("clears", clears);
    fields.Optional("background", background);
    fields.Optional("fisheye", fisheye);
    fields.Optional("saturation", saturation);
    fields.Optional("opacity", opacity);
}

void Camera::OnEnable() {
    enabledCameras.push_back(this);
}
void Camera::OnDisable() {
    std::erase(enabledCameras, this);
}

void Camera::OnStep() {
    viewBeforeStep = fieldOfView;
    viewAfterStep.reset();
}

// Only the first update after a step records the value, so a change made by a later update shows
// up as a difference.
void Camera::OnUpdate() {
    if (!viewAfterStep) viewAfterStep = fieldOfView;
}

// Blends only while the value is still the one recorded after the step; a later change is drawn at
// once. With 60 before the step, 50 after it and a step fraction of 0.25, this gives 57.5.
float Camera::DrawnFieldOfView() const {
    const bool setByStep = IsActiveAndEnabled() && viewBeforeStep > 0 && viewAfterStep == fieldOfView;
    return setByStep ? Lerp(viewBeforeStep, fieldOfView, Time::StepFraction()) : fieldOfView;
}

// A camera flagged `main` beats any that is not; among equals the one that draws earliest wins.
// Null if none is enabled.
Camera* Camera::Main() {
    auto best = std::ranges::min_element(enabledCameras, [](const Camera* a, const Camera* b) {
        return a->main != b->main ? a->main : DrawsEarlier(a, b);
    });
    return best == enabledCameras.end() ? nullptr : *best;
}

std::vector<Camera*> Camera::AllEnabled() {
    std::vector<Camera*> cameras = enabledCameras;
    std::ranges::sort(cameras, DrawsEarlier);
    return cameras;
}

Camera* Camera::LastEnabled(const std::function<bool(const Camera&)>& fits) {
    Camera* last = nullptr;
    for (Camera* camera : enabledCameras) {
        // `fits` is asked only about cameras that would replace the current choice, so it may not
        // see them all.
        if ((!last || DrawsEarlier(last, camera)) && fits(*camera)) last = camera;
    }
    return last;
}

float Camera::Aspect() const {
    return targetAspect ? *targetAspect : Screen::Aspect();
}

float Camera::HalfHeightAt(float distance) const {
    return orthographic ? halfHeight : distance * std::tan(fieldOfView / 2 * DegreesToRadians);
}

Vec2 Camera::HalfSizeAt(float distance) const {
    return Vec2(Aspect(), 1) * HalfHeightAt(distance);
}

// Ignores the camera's rotation. A plane behind a perspective camera gives a negative size, hence
// the `abs`.
Rect Camera::ViewAt(float z) const {
    const Vec3 position = GetObject().Position();
    return Rect::Around(position, 2.0f * glm::abs(HalfSizeAt(z - position.z)));
}

Vec3 Camera::WorldToView(Vec3 point) const {
    const Vec3 seen = glm::inverse(GetObject().Rotation()) * (point - GetObject().Position());
    const Vec2 halfSize = HalfSizeAt(seen.z);
    // A perspective view has no extent at depth 0, and dividing by it would fail.
    if (halfSize.y == 0) return {0.5f, 0.5f, seen.z};
    return ToVec3(Vec2(seen) * Mirror() / halfSize / 2.0f + 0.5f, seen.z);
}

Vec3 Camera::ViewToWorld(Vec3 point) const {
    const Vec2 offset = (Vec2(point) * 2.0f - 1.0f) * Mirror() * HalfSizeAt(point.z);
    return GetObject().Position() + GetObject().Rotation() * ToVec3(offset, point.z);
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
    return WorldToView(point) * ToVec3(Screen::Size(), 1);
}

Vec3 Camera::ScreenToWorld(Vec3 point) const {
    return ViewToWorld(point / ToVec3(Screen::Size(), 1));
}

Vec3 Camera::ScreenToPlane(Vec2 point, float z) const {
    constexpr float Reach = 100;
    const Vec3 start = ScreenToWorld(ToVec3(point, 0));
    const Vec3 ray = ScreenToWorld(ToVec3(point, Reach)) - start;
    // The length of the ray cancels out: from z -10 with a ray of 100, the plane at 0 lies 0.1
    // along it. A ray parallel to the plane keeps the start's x and y.
    return ToVec3(ray.z == 0 ? start : start + ray * ((z - start.z) / ray.z), z);
}

Mat4 Camera::WorldToEye() const {
    Mat4 pose = GetObject().DrawMatrix();
    const Vec3 scale = GetObject().WorldScale();
    // Takes the object's scale out of the axes, so that scaling it does not zoom the view.
    for (int axis = 0; axis < 3; ++axis) pose[axis] /= scale[axis];
    return glm::inverse(pose);
}

Mat4 Camera::WorldToClip() const {
    const Vec2 half = HalfSizeAt(1);
    // The orthographic range starts at `-farClip`, so things behind the camera show too, and
    // `nearClip` matters only in perspective.
    const Mat4 projection =
        orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, -farClip, farClip)
                     : glm::perspectiveLH_NO(DrawnFieldOfView() * DegreesToRadians, Aspect(), nearClip, farClip);
    return glm::scale(projection, ToVec3(Mirror(), 1)) * WorldToEye();
}

}  // namespace brambleton
