#include "fuzz/edge_map.h"

#include <bit>
#include <cstring>

namespace {

/// A plain array: the hook may call nothing that is itself instrumented, such as `std::array`'s operator.
uint8_t hits[brambleton::fuzz::EdgeMap::Size];
thread_local uintptr_t previousBlock = 0;

}  // namespace

/// Called by the compiler at each instrumented block. The pair of this block and the one before names the edge; the
/// shift tells A then B from B then A. The index is always inside the map, so the sanitizer's check of it would only
/// cost time at every block.
extern "C" __attribute__((no_sanitize_coverage, no_sanitize_address)) void __sanitizer_cov_trace_pc() {
    const auto block = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
    const uintptr_t mixed = (block ^ (block >> 17)) * 0x9E3779B97F4A7C15ull;
    const uintptr_t here = mixed >> 48;
    uint8_t& count = hits[(here ^ previousBlock) % brambleton::fuzz::EdgeMap::Size];
    if (count != 255) ++count;
    previousBlock = here >> 1;
}

namespace brambleton::fuzz {
namespace {

/// One bit for each of 1, 2, 3, 4-7, 8-15, 16-31, 32-127 and 128 or more passes: a loop that runs a few more times is
/// new behaviour, one that runs a few hundred more is not.
uint8_t Bucket(uint8_t count) {
    if (count == 0) return 0;
    if (count <= 3) return static_cast<uint8_t>(1u << (count - 1));
    if (count <= 7) return 8;
    if (count <= 15) return 16;
    if (count <= 31) return 32;
    if (count <= 127) return 64;
    return 128;
}

}  // namespace

void EdgeMap::Reset() {
    std::memset(hits, 0, sizeof hits);
    previousBlock = 0;
}

bool EdgeMap::MergeInto(std::array<uint8_t, Size>& seen) {
    // An input reaches a few thousand edges of the map's 65,536, so whole words of it are passed over at once.
    bool grew = false;
    for (size_t word = 0; word < Size; word += sizeof(uint64_t)) {
        uint64_t any = 0;
        std::memcpy(&any, hits + word, sizeof any);
        if (any == 0) continue;
        for (size_t i = word; i < word + sizeof any; ++i) {
            if (hits[i] == 0) continue;
            const uint8_t bucket = Bucket(hits[i]);
            if ((seen[i] & bucket) == 0) {
                seen[i] |= bucket;
                grew = true;
            }
        }
    }
    return grew;
}

size_t EdgeMap::CountEdges(const std::array<uint8_t, Size>& seen) {
    size_t edges = 0;
    for (uint8_t each : seen) edges += each != 0;
    return edges;
}

}  // namespace brambleton::fuzz
