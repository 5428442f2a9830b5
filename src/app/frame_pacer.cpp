#include "app/frame_pacer.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "engine/render/screen.h"

namespace brambleton {
namespace {

using Seconds = std::chrono::duration<double>;

constexpr int FallbackRate = 60;  ///< Hertz.

/// Hertz. The display's rate is known only rounded; a pace the least bit slower would make vsync skip frames.
constexpr double RateMargin = 0.5;

}  // namespace

double FramePacer::AwaitFrame() {
    std::this_thread::sleep_until(due);
    const Clock::time_point now = Clock::now();
    if (now >= nextMeasurement) MeasurePeriod(now);
    // Time lost in a stall is not made up with a burst of frames.
    due = std::max(due + period, now);
    return Seconds(now - std::exchange(frameStart, now)).count();
}

/// Again and again, since the window may be moved to another display.
void FramePacer::MeasurePeriod(Clock::time_point now) {
    const int rate = Screen::DisplayResolution().refreshRate;
    period = std::chrono::duration_cast<Clock::duration>(Seconds(1 / ((rate > 0 ? rate : FallbackRate) + RateMargin)));
    nextMeasurement = now + std::chrono::seconds(1);
}

}  // namespace brambleton
