#pragma once

#include <cstdint>
#include <utility>

#include "engine/system/math/math.h"

namespace brambleton {

/// A seeded generator that gives the same numbers on every machine.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 0) : state(seed) {}

    uint64_t Next();

    /// In 0..1, both ends included.
    float Value();

    /// `max` is left out; an empty range gives `min`.
    int Range(int min, int max);

    /// Both ends included.
    float Range(float min, float max) { return min + (max - min) * Value(); }

    Vec2 InsideUnitCircle();

    /// One element of a list that is not empty.
    template <class List>
    auto& Pick(List& list) {
        return list.at(Range(0, static_cast<int>(list.size())));
    }

    template <class List>
    void Shuffle(List& list) {
        for (int count = static_cast<int>(list.size()); count > 1; --count) {
            std::swap(list[Range(0, count)], list[count - 1]);
        }
    }

private:
    uint64_t state;
};

/// The game's shared generator, seeded once by whoever starts the run. A generator that should differ from run to
/// run takes its seed from here, never from the clock, so that a seeded run repeats.
RandomSource& Random();

}  // namespace brambleton
