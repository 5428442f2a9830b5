#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace brambleton {

/// The same memory seen the other way: neither view may outlive what it was made from.
inline std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
inline std::string_view AsText(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace brambleton
