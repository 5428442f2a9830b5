#pragma once

#include <chrono>

namespace brambleton {

/// Holds the main loop to the display's rate by sleeping, wherever waiting for the display does not.
class FramePacer {
public:
    /// Returns when the next frame is due, with the seconds since the last one began.
    double AwaitFrame();

private:
    using Clock = std::chrono::steady_clock;

    void MeasurePeriod(Clock::time_point now);

    Clock::time_point frameStart = Clock::now();
    Clock::time_point due = frameStart;
    Clock::time_point nextMeasurement = frameStart;
    Clock::duration period{};
};

}  // namespace brambleton
