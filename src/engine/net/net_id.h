#pragma once

#include <cstdint>

namespace brambleton {

/// Names a spawned object alike on every peer. 0 is none.
using NetId = uint32_t;

/// Says what a frame holds. Ids below `FirstGameMessageId` are the layer's own.
using MessageId = int16_t;
inline constexpr MessageId FirstGameMessageId = 48;

}  // namespace brambleton
