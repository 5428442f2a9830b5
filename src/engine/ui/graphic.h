#pragma once

#include "engine/render/drawable.h"
#include "engine/system/math/color.h"
#include "engine/ui/layout/layout_content.h"

namespace brambleton {

class Canvas;
class UiRect;
struct UiContext;

/// Something shown in a `UiRect` while enabled. Under a canvas it is drawn in the order of the hierarchy, and its own
/// sorting layer and order are not used. Without one it stands alone and is sorted like a sprite.
class Graphic : public Drawable, public LayoutContent {
public:
    static constexpr int HookPriority = -1100;

    void Describe(Fields& fields) override;

    UiRect& GetRect() const;

    /// The nearest canvas on or above its object.
    Ref<Canvas> GetCanvas() const;

    /// Keeps red, green and blue.
    void SetAlpha(float alpha) { color.a = alpha; }

    void Draw(Batch& batch) final;
    void DrawIn(Batch& batch, UiContext context);

    /// Whether a point in the world, seen along z, lies in its rectangle.
    bool Covers(Vec2 worldPoint) const;

    Color color = Color::White;
    bool hittable = true;  ///< Whether the hit test finds it, however transparent its colour.
    bool clipped = false;  ///< Whether it is cut to its own rectangle.

protected:
    virtual void Paint(Batch& batch, Color tint) = 0;

    /// Paints only the silhouette, grown by `width`.
    virtual void PaintOutline(Batch& batch, Color tint, float width) = 0;
    virtual float UsualOutlineWidth() const = 0;

    /// To be called when the preferred size may have changed.
    void ContentChanged();

    void OnFieldsChanged() override { ContentChanged(); }

private:
    friend class Canvas;

    void OnCreate() override;
    void OnEnable() override { SetStandsAlone(!HasCanvas()); }
    void OnDisable() override { SetStandsAlone(false); }
    void OnParentChanged() override { SetStandsAlone(IsActiveAndEnabled() && !HasCanvas()); }

    bool HasCanvas() const;
    void SetStandsAlone(bool alone);
    void PaintOutlines(Batch& batch, float alpha);

    bool standsAlone = false;
};

}  // namespace brambleton
