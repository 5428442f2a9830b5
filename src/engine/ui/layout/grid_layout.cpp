/*
 * Computes a grid's natural width and the place of each cell. `Plan` works from an arbitrary
 * origin with rows going down; `Layout` then aligns the whole block.
 */
#include "engine/ui/layout/grid_layout.h"

namespace brambleton {

REGISTER_COMPONENT(GridLayout);

void GridLayout::Describe(Fields& fields) {
    Layout::Describe(fields);
    fields.Optional("cell", cell);
    fields.Optional("columns", columns);
}

float GridLayout::NaturalWidth(const Items& items) const {
    const int count = static_cast<int>(items.size());
    const int across = columns > 0 ? std::min(columns, count) : count;
    return std::max(0.0f, across * (cell.x + spacing.x) - spacing.x);
}

std::vector<Rect> GridLayout::Plan(const Items& items, float width, std::optional<float>) const {
    constexpr float roundingAllowance = 0.001f;
    const Vec2 pitch = cell + spacing;
    // The last column needs no spacing after it, hence the added one: a width of 320 with cells of
    // 100 and spacing 10 gives 330 / 110 = 3. The allowance keeps a quotient of 2.9999 from losing
    // a column.
    const int fitting = pitch.x > 0 ? FloorToInt((width + spacing.x) / pitch.x + roundingAllowance) : 1;
    const size_t across = columns > 0 ? columns : std::max(1, fitting);

    std::vector<Rect> places;
    for (size_t i = 0; i < items.size(); ++i) {
        const Vec2 corner = Vec2(i % across, i / across) * Vec2(pitch.x, -pitch.y);
        places.push_back({corner, corner + cell});
    }
    return places;
}

}  // namespace brambleton
