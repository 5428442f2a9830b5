#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace brambleton::fuzz {

/// What one input reached: a count of each edge between two instrumented blocks, hashed into a fixed map. Programs
/// built without `-fsanitize-coverage=trace-pc` never touch it, and every input then looks alike.
class EdgeMap {
public:
    static constexpr size_t Size = 1 << 16;

    /// Forgets the last input before the next one runs.
    static void Reset();

    /// Folds the last input into `seen`, in buckets of hit counts; true if it showed a bucket of an edge not seen yet.
    static bool MergeInto(std::array<uint8_t, Size>& seen);

    /// Edges of `seen` that any input has reached.
    static size_t CountEdges(const std::array<uint8_t, Size>& seen);
};

}  // namespace brambleton::fuzz
