#pragma once

#include <string>

namespace brambleton::server {

/// At most `length` bytes of UTF-8 text, never cutting a character in two.
inline std::string ClipText(std::string text, size_t length) {
    if (text.size() <= length) return text;
    size_t end = length;
    // Back past the continuation bytes of a character that the cut would split, to its first byte.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

}  // namespace brambleton::server
