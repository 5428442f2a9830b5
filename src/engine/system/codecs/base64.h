#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/system/containers.h"

/// The standard alphabet of RFC 4648, padded with '='.
namespace brambleton::Base64 {

/// One line, however long.
std::string Encode(std::span<const uint8_t> bytes);
std::string Encode(std::string_view text);

/// Skips white space. Throws `ParseError` for anything else that is out of place.
Bytes Decode(std::string_view encoded);

}  // namespace brambleton::Base64
