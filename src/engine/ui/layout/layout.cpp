/*
 * Does what all layouts share: it collects the items, takes off the padding, lets the subclass
 * plan places, and moves the planned block to its aligned position. Measuring and arranging go
 * through the same `Plan`, so the preferred height agrees with the planning rules. Changes are
 * passed on to the object's `UiRect`.
 */
#include "engine/ui/layout/layout.h"

#include "engine/ui/ui_rect.h"

namespace brambleton {
namespace {

Rect Enclose(const std::vector<Rect>& places) {
    // Starts from the first place, so that a default rectangle does not widen the block.
    Rect all = places.empty() ? Rect() : places.front();
    for (const Rect& place : places) all = all.Union(place);
    return all;
}

}  // namespace

void Layout::Describe(Fields& fields) {
    fields.Optional("padding", padding);
    fields.Optional("spacing", spacing);
    fields.Optional("align", align);
}

const Layout* Layout::On(const Object& object) {
    const Layout* layout = object.Find<Layout>();
    return layout && layout->IsEnabled() ? layout : nullptr;
}

float Layout::PreferredWidth() const {
    return NaturalWidth(CollectItems()) + padding.Total().x;
}

float Layout::PreferredHeightAt(float width) const {
    return Enclose(Plan(CollectItems(), width - padding.Total().x, std::nullopt)).Height() + padding.Total().y;
}

void Layout::Arrange(const Rect& area) const {
    const Items items = CollectItems();
    const Rect room = padding.Shrink(area);
    const std::vector<Rect> places = Plan(items, room.Width(), room.Height());
    const Rect block = Enclose(places);
    // The plan may lie around any origin; subtracting `block.min` cancels it. A block 200 wide in
    // a room of 300, aligned to the top, moves in by half of the spare 100.
    const Vec2 shift = room.min - block.min + (room.Size() - block.Size()) * AlignFraction(align);
    for (size_t i = 0; i < items.size(); ++i) items[i]->Occupy({places[i].min + shift, places[i].max + shift});
}

void Layout::Changed() {
    if (!GetObject().IsBeingDestroyed()) UiRect::Of(GetObject()).ContentChanged();
}

void Layout::OnDisable() {
    // Goes on only if the component itself was switched off or is being destroyed.
    if (IsEnabled() && !IsBeingDestroyed()) return;
    for (UiRect* item : CollectItems()) item->ContentChanged();
    Changed();
}

Layout::Items Layout::CollectItems() const {
    Items items;
    for (int i = 0; i < GetObject().ChildCount(); ++i) {
        const Object& child = GetObject().Child(i);
        UiRect* rect = child.Find<UiRect>();
        if (rect && child.IsActiveSelf() && !rect->IgnoresLayout()) items.push_back(rect);
    }
    return items;
}

}  // namespace brambleton
