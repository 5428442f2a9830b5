#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/objects/component.h"
#include "engine/scene/objects/layers.h"
#include "engine/system/math/color.h"
#include "engine/system/math/geometry.h"

namespace brambleton {

/// Looks along its object's z axis and fills the whole screen. Enabled cameras draw one over the other, by `order`.
class Camera : public Component {
public:
    static constexpr int HookPriority = -1000;

    void Describe(Fields& fields) override;

    /// The enabled camera marked `main`, else the one that draws first; null when there is none.
    static Camera* Main();

    /// In drawing order.
    static std::vector<Camera*> AllEnabled();

    /// The enabled camera drawn last among those for which `fits` holds, without sorting them all; null if none.
    static Camera* LastEnabled(const std::function<bool(const Camera&)>& fits);

    /// Width over height: the screen's, or the picture's while one is being taken.
    float Aspect() const;

    /// Half the height of the view in world units, `distance` in front of the camera.
    float HalfHeightAt(float distance) const;

    /// What an unturned camera sees of the plane at world depth `z`.
    Rect ViewAt(float z = 0) const;

    /// Screen points are pixels from the lower left, view points fractions of the screen. The z of either is the
    /// distance in front of the camera. Mirroring is taken into account.
    Vec3 WorldToScreen(Vec3 point) const;
    Vec3 ScreenToWorld(Vec3 point) const;
    Vec3 WorldToView(Vec3 point) const;
    Vec3 ViewToWorld(Vec3 point) const;

    /// The point of the plane at world depth `z` that lies under a screen point.
    Vec3 ScreenToPlane(Vec2 point, float z = 0) const;

    /// For drawing: from the camera's drawn pose, which is smoothed between physics steps.
    Mat4 WorldToEye() const;
    Mat4 WorldToClip() const;

    bool orthographic = false;
    float fieldOfView = 10;  ///< Degrees from bottom to top, in perspective.
    float halfHeight = 5;    ///< World units, when orthographic.
    float nearClip = 0.3f;   ///< An orthographic camera ignores it, and sees as far behind itself as ahead.
    float farClip = 2000;
    bool mirrorX = false;
    bool mirrorY = false;

    LayerMask layers = LayerMask::All;
    int order = 0;
    bool main = false;

    /// Whether to begin by painting `background` over what earlier cameras drew.
    bool clears = true;
    Color background = Color::Black;

    /// These three work on the camera's finished picture, in a pass that is skipped while all are neutral.
    float fisheye = 0;  ///< About 0.3 is a strong bulge.
    float saturation = 1;
    float opacity = 1;

private:
    friend class CameraPass;

    void OnEnable() override;
    void OnStep() override;
    void OnUpdate() override;
    void OnDisable() override;

    Vec2 Mirror() const { return {mirrorX ? -1 : 1, mirrorY ? -1 : 1}; }
    Vec2 HalfSizeAt(float distance) const;

    float DrawnFieldOfView() const;

    mutable std::optional<float> targetAspect;

    /// The field of view around the last physics step, so that a zoom made in steps is drawn as smoothly as a move.
    float viewBeforeStep = 0;
    std::optional<float> viewAfterStep;
};

}  // namespace brambleton
