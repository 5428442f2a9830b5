/*
 * Formats a duration by working in whole hundredths of a second.
 */
#include "game/hud/time_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace brambleton {

std::string MinutesAndSeconds(double seconds) {
    constexpr long long HundredthsAMinute = 6000;
    // 125.5 s gives 12550 hundredths: 2 minutes and a rest of 550, printed as 2:05.50.
    const long long hundredths = std::llround(std::max(0.0, seconds) * 100);
    const long long minutes = hundredths / HundredthsAMinute;
    const long long rest = hundredths % HundredthsAMinute;
    return fmt::format("{}:{:02}.{:02}", minutes, rest / 100, rest % 100);
}

}  // namespace brambleton
