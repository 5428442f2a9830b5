#pragma once

#include <memory>
#include <optional>
#include <span>

#include "engine/render/color_shift.h"
#include "engine/render/sorting_layer.h"
#include "engine/scene/objects/component.h"
#include "engine/system/math/geometry.h"

namespace brambleton {

class Batch;
class Camera;
struct Material;

/// Anything that cameras draw, for as long as it is enabled. Drawables are painted by sorting layer, then order, then
/// from far to near, then in order of creation; see also `SortingGroup`.
class Drawable : public Component {
public:
    static constexpr int HookPriority = -1000;

    /// sortingLayer, order, additive, material, hue, saturation, value, contrast, colorize.
    void Describe(Fields& fields) override;

    /// Every enabled drawable, in no particular order.
    static std::span<Drawable* const> AllEnabled();

    /// Calls the became-visible hook on the objects of drawables that have come into some camera's view. The listener
    /// has to be there by the time the drawable is enabled.
    static void ReportNewlyVisible();

    /// Emits shapes. The batch arrives set to the object's drawn pose and to this drawable's effects. It is called
    /// once for each camera that sees it, never in a headless frame, and must not change the scene.
    virtual void Draw(Batch& batch) = 0;

    /// Encloses all that `Draw` emits, in the object's space. Without an answer the drawable is never culled.
    virtual std::optional<Rect> LocalBounds() const { return std::nullopt; }

    /// Whether it may draw something opaque that hides much of what lies beneath. Such a drawable is drawn twice a
    /// frame, first to find what it covers, so that nothing is drawn there before it.
    virtual bool MayCover() const { return false; }

    /// By default, whether the camera's mask has the object's layer.
    virtual bool IsShownTo(const Camera& camera) const;

    /// Whether any of `LocalBounds` may be inside the view.
    bool IsInView(const Mat4& localToClip) const;

    /// `LocalBounds` in the world; a point at the object when there are none.
    Bounds WorldBounds() const;

    SortingLayer sortingLayer;
    int order = 0;
    bool additive = false;
    ColorShift shift;
    std::optional<Rect> clip;  ///< In the world.
    std::shared_ptr<Material> material;

protected:
    /// A subclass that overrides these must call them.
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsSeenByAny(std::span<Camera* const> cameras) const;

    int slot = -1;
    bool seen = false;
};

}  // namespace brambleton
