#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

#include "engine/system/containers.h"

namespace brambleton {

class LzmaError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// The LZMA-alone layout: 5 property bytes, the length in 8 little-endian bytes, then the stream. From any thread.
namespace Lzma {

/// In bytes.
struct Limits {
    size_t input = 20 << 20;
    size_t output = 64 << 20;
};

/// Writes the real length and no end marker, with the properties 0x5D and an 8 MiB dictionary.
Bytes Compress(std::span<const uint8_t> plain);
Bytes Compress(std::string_view plain);

/// Reads any valid properties, with or without an end marker. Throws `LzmaError` for data that is damaged, cut short
/// or over a limit. Whatever the header claims, memory stays within a small multiple of the output limit.
Bytes Decompress(std::span<const uint8_t> packed, Limits limits = {});

}  // namespace Lzma
}  // namespace brambleton
