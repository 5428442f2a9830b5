#pragma once

#include "engine/system/random.h"

namespace brambleton {

/// Peers that share the seed, and make the same calls in the same order, draw the same numbers.
class SyncedRandom {
public:
    explicit SyncedRandom(int seed) : source(static_cast<uint32_t>(seed)) {}

    float Range(float min, float max) { return source.Range(min, max); }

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
