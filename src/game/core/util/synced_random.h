#pragma once

#include "engine/system/math/random.h"

namespace brambleton {

/// Peers that share the seed, and make the same calls in the same order, draw the same numbers.
class SyncedRandom {
public:
    explicit SyncedRandom(int seed) : source(static_cast<uint32_t>(seed)) {}

    /// `max` is left out, as it is for whole numbers.
    float Range(float min, float max) {
        // The top 24 bits, so that the fraction is exact in a float and stays below 1.
        const float fraction = static_cast<float>(source.Next() >> 40) * 0x1p-24f;
        return min + (max - min) * fraction;
    }

    /// `max` is left out.
    int Range(int min, int max) { return source.Range(min, max); }

    template <class List>
    void ShuffleList(List& list) {
        source.Shuffle(list);
    }

private:
    RandomSource source;
};

}  // namespace brambleton
