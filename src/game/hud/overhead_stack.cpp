#include "game/hud/overhead_stack.h"

#include <algorithm>
#include <numeric>

namespace brambleton {
namespace {

constexpr float Gap = 0.05f;  ///< Units between one row and the next.

bool Empty(const Rect& rect) {
    return rect.Width() <= 0 || rect.Height() <= 0;
}

Rect Lifted(const Rect& rect, float lift) {
    return {rect.min + Vec2(0, lift), rect.max + Vec2(0, lift)};
}

}  // namespace

std::vector<float> StackOverheadSigns(std::span<const Rect> signs) {
    std::vector<float> lifts(signs.size(), 0);
    std::vector<size_t> order(signs.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [&](size_t index) { return signs[index].Center().x; });

    std::vector<size_t> placed;
    for (size_t index : order) {
        if (Empty(signs[index])) continue;
        // Each step clears one sign in the way, and no sign is passed twice, as the lift only grows.
        for (bool moved = true; moved;) {
            moved = false;
            const Rect here = Lifted(signs[index], lifts[index]);
            for (size_t other : placed) {
                const Rect there = Lifted(signs[other], lifts[other]);
                if (!here.Overlaps(there)) continue;
                lifts[index] += there.max.y + Gap - here.min.y;
                moved = true;
                break;
            }
        }
        placed.push_back(index);
    }
    return lifts;
}

}  // namespace brambleton
