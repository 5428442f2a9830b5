#include "engine/scene/frame/time.h"

#include <optional>

#include "engine/system/math/math.h"

namespace brambleton {
namespace {

using WallTime = std::chrono::system_clock::time_point;

constexpr double ExactStep = 1.0 / 60;

/// Seconds. After a longer stall the game slows down rather than bury itself in steps.
constexpr double LongestFrame = 0.1;

/// Seconds. Keeps frames of exactly one step's length from alternating between none and two.
constexpr double RoundingSlack = 1e-6;

std::optional<WallTime> injectedStart;

WallTime::duration ToDuration(double seconds) {
    return std::chrono::duration_cast<WallTime::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

float Time::UnscaledDelta() {
    if (!inStep) return static_cast<float>(unscaledDelta);
    return scale > 0 ? StepLength / scale : StepLength;
}

double Time::ExactNow() {
    return inStep ? stepCount * ExactStep : scaled;
}

WallTime Time::WallClock() {
    return injectedStart ? *injectedStart + ToDuration(real) : std::chrono::system_clock::now();
}

void Time::InjectWallClock(WallTime now) {
    injectedStart = now - ToDuration(real);
}

float Time::StepFraction() {
    return Clamp01(static_cast<float>(scaled / ExactStep - stepCount));
}

void Time::BeginFrame(double realSeconds) {
    ++frameCount;
    real += realSeconds;
    unscaledDelta = std::min(realSeconds, LongestFrame);
    unscaled += unscaledDelta;
    delta = unscaledDelta * scale;
    scaled += delta;
}

bool Time::BeginStep() {
    inStep = (stepCount + 1) * ExactStep <= scaled + RoundingSlack;
    if (inStep) ++stepCount;
    return inStep;
}

}  // namespace brambleton
