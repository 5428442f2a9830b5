#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

namespace brambleton {

using ByteSpan = std::span<const uint8_t>;

/// A value that does not fit the wire, or bytes that do not hold what they should.
class WireError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

namespace Wire {

inline constexpr size_t MaxStringBytes = 32767;
inline constexpr size_t MaxCount = 65535;
inline constexpr size_t MaxPayloadBytes = 65535;

/// The greatest packed values that take one, two and three bytes.
inline constexpr uint32_t PackedOneByteMax = 240;
inline constexpr uint32_t PackedTwoByteMax = 2287;
inline constexpr uint32_t PackedThreeByteMax = 67823;

/// The first byte of the three-byte form. Each higher one announces plain little-endian bytes, from three up.
inline constexpr uint8_t PackedThreeByteMark = 249;

/// For ASCII names.
constexpr uint32_t Hash(std::string_view name) {
    uint32_t hash = 0;
    for (unsigned char letter : name) hash = hash * 31 + letter;
    return hash;
}

}  // namespace Wire

/// Gives a record its wire form: these fields, in this order. Such a record can be a message, an argument, a
/// synchronised variable or an item of a list.
#define WIRE_FIELDS(...)                      \
    void Serialize(NetWriter& writer) const { \
        writer.Write(__VA_ARGS__);            \
    }                                         \
    void Deserialize(NetReader& reader) {     \
        reader.Read(__VA_ARGS__);             \
    }                                         \
    static_assert(true)

}  // namespace brambleton
