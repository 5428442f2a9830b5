#include "game/character/overhead_stack.h"

#include <algorithm>

#include "engine/system/inline_vector.h"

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

void StackOverheadSigns(std::span<const Rect> signs, std::span<float> lifts) {
    std::ranges::fill(lifts, 0.0f);
    InlineVector<size_t, FewOverheadSigns> order;
    for (size_t index = 0; index < signs.size(); ++index) order.push_back(index);
    // Ties keep their order, as a stable sort would keep it, without the buffer that one takes every frame.
    std::ranges::sort(order, {}, [&](size_t index) { return std::pair(signs[index].Center().x, index); });

    for (auto next = order.begin(); next != order.end(); ++next) {
        const size_t index = *next;
        if (Empty(signs[index])) continue;
        // Each step clears one sign in the way, and no sign is passed twice, as the lift only grows. Those placed
        // already are the ones before it in the order.
        for (bool moved = true; moved;) {
            moved = false;
            const Rect here = Lifted(signs[index], lifts[index]);
            for (auto placed = order.begin(); placed != next; ++placed) {
                const size_t other = *placed;
                if (Empty(signs[other])) continue;
                const Rect there = Lifted(signs[other], lifts[other]);
                if (!here.Overlaps(there)) continue;
                lifts[index] += there.max.y + Gap - here.min.y;
                moved = true;
                break;
            }
        }
    }
}

}  // namespace brambleton
