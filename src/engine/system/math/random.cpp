/*
 * Derives every number from one 64-bit state that `Next` advances, so the same seed and the same
 * order of calls repeat the same results.
 */
#include "engine/system/math/random.h"

namespace brambleton {

uint64_t RandomSource::Next() {
    // SplitMix64.
    uint64_t z = state += 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

float RandomSource::Value() {
    // A float holds each integer up to this one exactly, so the largest draw gives exactly 1.
    constexpr uint32_t largest = (1 << 24) - 1;
    return static_cast<float>(Next() & largest) / largest;
}

int RandomSource::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, because the distance between two ints can overflow an int.
    auto span = static_cast<uint64_t>(int64_t{max} - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

Vec2 RandomSource::InsideUnitCircle() {
    // The square root spreads points evenly over the area: a quarter of them fall within radius
    // 0.5.
    float radius = std::sqrt(Value());
    return Rotated({radius, 0}, Range(0.0f, 360.0f));
}

RandomSource& Random() {
    static RandomSource shared;
    return shared;
}

}  // namespace brambleton
