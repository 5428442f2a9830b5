#include "engine/render/window_place.h"

#include <algorithm>

namespace brambleton {
namespace {

/// The share of a display that a window leaves free at the least, so that it does not look like full screen.
constexpr float RoomToSpare = 0.1f;

WindowArea WithFrame(const WindowArea& window, const WindowFrame& frame) {
    return {window.position - IVec2(frame.left, frame.top),
            window.size + IVec2(frame.left + frame.right, frame.top + frame.bottom)};
}

}  // namespace

bool WindowArea::Contains(const WindowArea& other) const {
    return glm::all(glm::greaterThanEqual(other.position, position)) &&
           glm::all(glm::lessThanEqual(other.position + other.size, position + size));
}

WindowArea PlaceWindow(IVec2 wanted, const std::optional<WindowArea>& kept, std::span<const WindowArea> usable,
                       const WindowFrame& frame) {
    if (usable.empty()) return {{0, 0}, kept ? kept->size : wanted};
    if (kept && glm::all(glm::greaterThan(kept->size, IVec2(0)))) {
        const WindowArea framed = WithFrame(*kept, frame);
        if (std::ranges::any_of(usable, [&](const WindowArea& area) { return area.Contains(framed); })) return *kept;
    }

    // The room to spare also keeps clear a title bar that the window system adds only later.
    const WindowArea& display = usable.front();
    const Vec2 room =
        Vec2(display.size - IVec2(frame.left + frame.right, frame.top + frame.bottom)) * (1 - RoomToSpare);
    const Vec2 fit = glm::max(room, Vec2(0)) / Vec2(wanted);
    const float scale = std::min({fit.x, fit.y, 1.0f});
    const IVec2 size = glm::max(IVec2(glm::floor(Vec2(wanted) * scale)), IVec2(1));
    const IVec2 framedSize = size + IVec2(frame.left + frame.right, frame.top + frame.bottom);
    const IVec2 corner = display.position + (display.size - framedSize) / 2 + IVec2(frame.left, frame.top);
    return {corner, size};
}

}  // namespace brambleton
