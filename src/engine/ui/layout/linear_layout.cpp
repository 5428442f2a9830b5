/*
 * Plans a row or a column with the same code, where `axis` is 0 for x and 1 for y. `Plan` sizes
 * the items, lets `Adapt` fit them to the room, and sets them one after another; `Adapt` hands the
 * line's own axis to `ShareOut` and treats the other directly.
 */
#include "engine/ui/layout/linear_layout.h"

#include "engine/ui/ui_rect.h"

namespace brambleton {

REGISTER_COMPONENT(RowLayout);
REGISTER_COMPONENT(ColumnLayout);

void LinearLayout::Describe(Fields& fields) {
    Layout::Describe(fields);
    fields.Optional("stretch", stretch);
    fields.Optional("reversed", reversed);
}

float LinearLayout::NaturalWidth(const Items& items) const {
    float width = 0;
    for (const UiRect* item : items) {
        const float gap = item == items.front() ? 0 : spacing.x;
        width = axis == 0 ? width + gap + item->PreferredWidth() : std::max(width, item->PreferredWidth());
    }
    return width;
}

std::vector<Rect> LinearLayout::Plan(const Items& items, float width, std::optional<float> height) const {
    std::vector<Vec2> sizes;
    for (const UiRect* item : items) sizes.emplace_back(item->PreferredWidth(), 0);
    Adapt(items, sizes, 0, width);
    // Heights come after the widths are final, because an item's preferred height depends on its
    // width.
    for (size_t i = 0; i < items.size(); ++i) sizes[i].y = items[i]->PreferredHeightAt(sizes[i].x);
    if (height) Adapt(items, sizes, 1, *height);

    const bool ascending = (axis == 0) != reversed;
    std::vector<Rect> places;
    float travelled = 0;
    for (Vec2 size : sizes) {
        // Across the line, items are set about a common zero: centered heights of 40 and 20 start
        // at -20 and -10.
        Vec2 corner = -size * AlignFraction(align);
        // As y points up, an unreversed column travels downwards, and each corner lies a whole
        // item lower.
        corner[axis] = ascending ? travelled : -travelled - size[axis];
        places.push_back({corner, corner + size});
        travelled += size[axis] + spacing[axis];
    }
    return places;
}

void LinearLayout::Adapt(const Items& items, std::vector<Vec2>& sizes, int along, float room) const {
    if (along == axis) return ShareOut(items, sizes, room);
    room = std::max(room, 0.0f);
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i]->HasOwnSize(along)) sizes[i][along] = stretch ? room : std::min(sizes[i][along], room);
    }
}

void LinearLayout::ShareOut(const Items& items, std::vector<Vec2>& sizes, float room) const {
    // One extra spacing makes up for the one subtracted with every item. Two items of 100 with
    // spacing 10 in a room of 300 leave 310 - 220 = 90; with `Grow` of 1 and 2 they get 30 and 60.
    float spare = room + spacing[axis];
    float shares = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        spare -= sizes[i][axis] + spacing[axis];
        shares += items[i]->Grow();
    }
    if (shares <= 0) return;
    for (size_t i = 0; i < items.size(); ++i) {
        // A negative spare shrinks the items by the same shares. One that stops at 0 does not pass
        // the remainder to the others.
        sizes[i][axis] = std::max(0.0f, sizes[i][axis] + spare * items[i]->Grow() / shares);
    }
}

}  // namespace brambleton
