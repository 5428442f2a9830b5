/*
 * Turns progress between two keys into the share of the way covered, and finds an ease by its
 * word.
 */
#include "engine/anim/ease.h"

#include "engine/system/math/math.h"
#include "engine/system/text/enum_names.h"
#include "engine/system/text/strings.h"

namespace brambleton {
namespace {

// Below 0 until t reaches 1.7 / 2.7, about 0.63, then climbs to exactly 1 at t = 1.
float Windup(float t) {
    constexpr float Pull = 1.7f;
    return t * t * ((Pull + 1) * t - Pull);
}

/// A fall, then two hops, all under the same gravity.
float Bounce(float t) {
    constexpr float Gravity = 4;
    // A parabola that is 1 at `from` and `to` and dips between them: to about 0.88 in the first
    // hop and 0.97 in the second.
    auto hop = [t](float from, float to) { return 1 - Gravity * (t - from) * (to - t); };
    if (t < 0.5f) return Gravity * t * t;
    return t < 0.84f ? hop(0.5f, 0.84f) : hop(0.84f, 1);
}

}  // namespace

float Eased(Ease ease, float t) {
    // Step relies on these checks for its jump, since its case below gives 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::Smooth: return t * t * (3 - 2 * t);
        case Ease::In: return t * t;
        case Ease::Out: return t * (2 - t);
        case Ease::Step: return 0;
        // Windup played backwards and upside down, so the dip before the start becomes an
        // overshoot before the end.
        case Ease::Back: return 1 - Windup(1 - t);
        case Ease::Windup: return Windup(t);
        case Ease::Bounce: return Bounce(t);
        case Ease::Elastic: return 1 - std::pow(1 - t, 4.0f) * std::cos(t * 7 * Pi);
    }
    return t;
}

std::optional<Ease> EaseFromWord(std::string_view word) {
    // The table's names are lowered but the word is not, so a word with capitals finds nothing.
    for (const EnumTable::Entry& entry : EnumTable::Of<Ease>().Entries()) {
        if (word == ToLower(entry.name)) return static_cast<Ease>(entry.value);
    }
    return std::nullopt;
}

}  // namespace brambleton
