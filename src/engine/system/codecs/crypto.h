#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/system/containers.h"

namespace brambleton {

std::array<uint8_t, 20> Sha1(std::span<const uint8_t> bytes);

/// From the system's own source: for secrets and identities, never for play, which a seed must be able to repeat.
Bytes SecureRandomBytes(size_t count);

/// Two lowercase digits for each byte.
std::string ToHex(std::span<const uint8_t> bytes);

}  // namespace brambleton
