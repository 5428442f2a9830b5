/*
 * Fades a canvas group frame by frame in a routine that ends at the target or once the group is
 * gone.
 */
#include "game/hud/status/canvas_fade.h"

#include <cmath>
#include <limits>

#include "engine/ui/canvas_group.h"

namespace brambleton {
namespace {

bool RoughlyEqual(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min() * 8);
    return std::abs(a - b) < tolerance;
}

}  // namespace

Routine FadeCanvasGroup(Ref<CanvasGroup> group, float target, float fadeTime) {
    while (group) {
        if (RoughlyEqual(group->alpha, target)) {
            group->alpha = target;
            co_return;
        }
        // The step is this frame's share of a full fade: 0.02 s of a 0.1 s fade moves the opacity
        // by 0.2. A time of 0 gives a step of 1.
        const float step = fadeTime > 0 ? Time::UnscaledDelta() / fadeTime : 1;
        group->alpha = MoveTowards(group->alpha, target, step);
        co_await NextFrame();
    }
}

}  // namespace brambleton
