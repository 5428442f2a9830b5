#pragma once

#include <cstddef>

namespace brambleton {

/// How far ahead a walk over things scattered in memory asks for the next ones.
constexpr size_t PrefetchDistance = 8;

/// Starts loading `bytes` of memory from `address`, so that a walk finds it at hand a few items later instead of
/// waiting for it. Harmless on any address, even one that has been freed.
inline void Prefetch(const void* address, size_t bytes = 128) {
    constexpr size_t Line = 64;
    // A whole thing's size is known where this is folded in, and then the loop leaves nothing but the fetches.
#pragma GCC unroll 16
    for (size_t offset = 0; offset < bytes; offset += Line)
        __builtin_prefetch(static_cast<const char*>(address) + offset);
}

/// The same for a whole thing.
template <class T>
void PrefetchWhole(const T* thing) {
    Prefetch(thing, sizeof(T));
}

}  // namespace brambleton
