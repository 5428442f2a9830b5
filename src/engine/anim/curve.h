#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/anim/ease.h"

namespace brambleton {

/// A number that depends on another, given by keys. A plain value: copies share nothing.
///
/// Written in content as "0: 0, 0.3: 1 out, 1: 0 smooth". The word after a value is the `Ease` of the way to that
/// key, linear if left out. A lone number is a constant.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        Ease ease = Ease::Linear;

        bool operator==(const Key&) const = default;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);

    static Curve Parse(std::string_view text);
    static Curve Constant(float value);
    static Curve Straight(float fromTime, float fromValue, float toTime, float toValue);

    /// Eased in and out.
    static Curve Smooth(float fromTime, float fromValue, float toTime, float toValue);

    /// Holds the first value before the first key and the last after the last. An empty curve is 0 everywhere.
    float Evaluate(float time) const;

    bool IsEmpty() const { return keys.empty(); }
    std::span<const Key> Keys() const { return keys; }

    /// The time of the last key; 0 if there is none.
    float EndTime() const { return keys.empty() ? 0 : keys.back().time; }

    bool operator==(const Curve&) const = default;

private:
    std::vector<Key> keys;
};

}  // namespace brambleton
