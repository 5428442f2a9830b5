#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/assets/fields.h"

namespace brambleton {

/// One thing that a graph's clips change: a single number, or a value that can only be swapped whole.
struct AnimationChannel {
    enum class Kind { Position, Scale, Angle, FieldNumber, Active, Enabled, WholeField };

    Kind kind;
    std::string path;
    const ComponentType* component = nullptr;
    std::string field;
    int axis = 0;

    bool IsNumber() const { return kind <= Kind::FieldNumber; }
    bool operator==(const AnimationChannel&) const = default;
};

/// The keys of one channel in one clip.
struct AnimationTrack {
    struct Swap {
        float time;
        FieldValue value;
    };

    Curve curve;              ///< For a number.
    bool relative = false;    ///< The curve is added to the channel's resting value.
    std::vector<Swap> swaps;  ///< For anything else, in order of time.
};

/// Tracks that play together.
struct AnimationClip {
    /// Null if this clip leaves the channel alone.
    const AnimationTrack* Track(size_t channel) const {
        return channel < tracks.size() && tracks[channel] ? &*tracks[channel] : nullptr;
    }

    std::vector<std::optional<AnimationTrack>> tracks;  ///< By channel.
    float length = 0;
};

}  // namespace brambleton
