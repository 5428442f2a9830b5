/*
 * Builds curves from keys, text or two points, and evaluates them by binary search, which relies
 * on the keys being in order of time.
 */
#include "engine/anim/curve.h"

#include "engine/anim/key_text.h"
#include "engine/system/math/math.h"
#include "engine/system/text/strings.h"

namespace brambleton {

Curve::Curve(std::vector<Key> keys) : keys(std::move(keys)) {
    // Stable, so keys at the same time stay in the order given, and two of them make a jump.
    std::ranges::stable_sort(this->keys, {}, &Key::time);
}

Curve Curve::Parse(std::string_view text) {
    Curve curve;
    for (const KeyText& key : SplitKeys(text)) {
        curve.keys.push_back({key.time, ParseNumber<float>(key.value), key.ease});
    }
    return curve;
}

Curve Curve::Constant(float value) {
    return Curve(std::vector{Key{0, value}});
}

Curve Curve::Straight(float fromTime, float fromValue, float toTime, float toValue) {
    return Curve({Key{fromTime, fromValue}, Key{toTime, toValue}});
}

Curve Curve::Smooth(float fromTime, float fromValue, float toTime, float toValue) {
    return Curve({Key{fromTime, fromValue}, Key{toTime, toValue, Ease::Smooth}});
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // Finds the first key strictly later than `time`, so the divisor below is above zero even
    // where keys share a time. For linear keys 0: 0 and 2: 10, time 0.5 covers a 0.25 share and
    // gives 2.5.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return next->value;
    const Key& last = next[-1];
    if (next == keys.end()) return last.value;
    return LerpUnclamped(last.value, next->value, Eased(next->ease, (time - last.time) / (next->time - last.time)));
}

}  // namespace brambleton
