/*
 * Draws one graphic with its outlines, tests points against its rectangle and decides whether it
 * is sorted alone. A canvas calls `DrawIn` with the context gathered on its walk, while `Draw`
 * works the context out for a graphic on its own. `SetStandsAlone` switches between these two
 * ways.
 */
#include "engine/ui/graphic.h"

#include "engine/render/batch.h"
#include "engine/ui/canvas.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_geometry.h"
#include "engine/ui/ui_context.h"
#include "engine/ui/ui_rect.h"

namespace brambleton {

void Graphic::Describe(Fields& fields) {
    Drawable::Describe(fields);
    fields.Optional("color", color);
    fields.Optional("hittable", hittable);
    fields.Optional("clipped", clipped);
}

UiRect& Graphic::GetRect() const {
    return UiRect::Of(GetObject());
}

Ref<Canvas> Graphic::GetCanvas() const {
    return FindInParents<Canvas>();
}

void Graphic::Draw(Batch& batch) {
    DrawIn(batch, UiContext::At(&GetObject()));
}

void Graphic::DrawIn(Batch& batch, UiContext context) {
    const Rect area = GetRect().LocalRect();
    const Mat4 pose = GetObject().DrawMatrix();
    // The context is a copy, so narrowing its clip does not touch the graphics visited next.
    if (clip) context.ClipTo(*clip);
    if (clipped) context.ClipTo(Transformed(area, pose));
    if (!context.IsVisible()) return;

    batch.Reset(pose);
    batch.SetClip(context.clip);
    batch.SetMaterial(material.get());
    batch.SetAdditive(additive);
    // Outlines go first to lie beneath the graphic, and before the shift is set, so it moves only
    // the graphic itself. They fade with it: an alpha of 0.5 in a context of 0.5 leaves 0.25.
    PaintOutlines(batch, context.alpha * Clamp01(color.a));
    batch.SetShift(shift);
    if (color.a > 0) Paint(batch, color.WithAlpha(Clamp01(color.a) * context.alpha));
}

void Graphic::PaintOutlines(Batch& batch, float alpha) {
    std::vector<Ref<Outline>> outlines = FindAll<Outline>();
    std::erase_if(outlines,
                  [&](const Outline* outline) { return !outline->IsEnabled() || outline->color.a * alpha <= 0; });
    auto widthOf = [&](const Outline* outline) { return outline->width > 0 ? outline->width : UsualOutlineWidth(); };
    // The widest is painted first, or it would hide the narrower ones; equal widths keep the order
    // in which they were found.
    std::ranges::stable_sort(outlines, std::greater(), widthOf);
    for (const Outline* outline : outlines) {
        PaintOutline(batch, outline->color.WithAlpha(Clamp01(outline->color.a) * alpha), widthOf(outline));
    }
}

bool Graphic::Covers(Vec2 worldPoint) const {
    const Rect area = GetRect().LocalRect();
    const Mat4& pose = GetObject().WorldMatrix();
    const glm::mat2 axes(pose);
    // A rectangle scaled to nothing has no inverse and covers no point. Otherwise the point is
    // taken into local space: at x = 10 with scale 2, a world x of 14 becomes 2.
    return glm::determinant(axes) != 0 && area.Contains(glm::inverse(axes) * (worldPoint - Vec2(pose[3])));
}

void Graphic::ContentChanged() {
    if (UiRect* rect = Find<UiRect>()) rect->ContentChanged();
}

void Graphic::OnCreate() {
    GetRect().ContentChanged();
}

bool Graphic::HasCanvas() const {
    return GetCanvas();
}

void Graphic::SetStandsAlone(bool alone) {
    // Several hooks and the canvas call this freely; only a real change may reach the base class,
    // so that registering and withdrawing stay paired.
    if (std::exchange(standsAlone, alone) == alone) return;
    if (alone) {
        Drawable::OnEnable();
    } else {
        Drawable::OnDisable();
    }
}

}  // namespace brambleton
