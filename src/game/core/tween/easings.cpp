/*
 * Maps linear progress to eased progress. Each family stores only its ease-in curve, and
 * `Interpolate` picks the family and derives the out and in-out forms by mirroring it.
 */
#include "game/core/tween/easings.h"

#include "engine/system/containers.h"
#include "engine/system/math/math.h"
#include "engine/system/text/enum_names.h"

namespace brambleton::Easings {
namespace {

/// Four parabolas: the fall and three ever smaller hops.
float BounceOut(float p) {
    // Neighbouring parabolas meet where they change over: at 4/11 the first two both give 1.
    if (p < 4.0f / 11) return 121 * p * p / 16;
    if (p < 8.0f / 11) return 363.0f / 40 * p * p - 99.0f / 10 * p + 17.0f / 5;
    if (p < 9.0f / 10) return 4356.0f / 361 * p * p - 35442.0f / 1805 * p + 16061.0f / 1805;
    return 54.0f / 5 * p * p - 513.0f / 25 * p + 268.0f / 25;
}

/// The ease-in of each family, in the order of `Functions`. The other two forms are its mirror images.
constexpr float (*EaseIns[])(float) = {
    [](float p) { return p * p; },
    [](float p) { return p * p * p; },
    [](float p) { return p * p * p * p; },
    [](float p) { return p * p * p * p * p; },
    [](float p) { return 1 - std::cos(p * Pi / 2); },
    [](float p) { return 1 - std::sqrt(1 - p * p); },
    [](float p) { return p == 0 ? 0 : std::exp2(10 * (p - 1)); },
    [](float p) { return std::sin(13 * Pi / 2 * p) * std::exp2(10 * (p - 1)); },
    [](float p) { return p * p * p - p * std::sin(p * Pi); },
    [](float p) { return 1 - BounceOut(1 - p); },
};

enum Form { In, Out, InOut, FormCount };

}  // namespace

float Interpolate(float p, Functions function) {
    // `CubicEaseOut` is 5 and gives index 4: family 4 / 3 = 1, form 4 % 3 = 1. `Linear` gives -1
    // and returns `p` unchanged. A new family needs its three names and its `EaseIns` entry at
    // matching places.
    const int index = ToInt(function) - ToInt(Functions::QuadraticEaseIn);
    if (index < 0 || index >= Count(EaseIns) * FormCount) return p;

    const auto easeIn = EaseIns[index / FormCount];
    switch (index % FormCount) {
        case In: return easeIn(p);
        case Out: return 1 - easeIn(1 - p);
        // Two half-size copies meet at 0.5. For the cubic, 0.25 gives 0.0625 and 0.75 gives
        // 0.9375.
        default: return p < 0.5f ? easeIn(2 * p) / 2 : 1 - easeIn(2 - 2 * p) / 2;
    }
}

}  // namespace brambleton::Easings
