#pragma once

#include <optional>
#include <string_view>

namespace brambleton {

/// How a value travels from one key to the next. Written in content in lower case.
enum class Ease {
    Linear,
    Smooth,   ///< Starts and ends slowly.
    In,       ///< Starts slowly.
    Out,      ///< Ends slowly.
    Step,     ///< Stays put, then jumps at the end.
    Back,     ///< Overshoots a little and settles.
    Windup,   ///< Draws back a little before it goes.
    Bounce,   ///< Lands and hops, like a dropped ball.
    Elastic,  ///< Overshoots and quivers.
};

/// The share of the way covered at `progress`, which is clamped to 0..1. Exactly 0 and 1 at the two ends.
float Eased(Ease ease, float progress);

std::optional<Ease> EaseFromWord(std::string_view word);

}  // namespace brambleton
