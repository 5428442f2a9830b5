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

/// Text from a request as one short line of the log: no control character of the sender's can start a line of its
/// own there.
inline std::string Printable(const std::string& text) {
    constexpr size_t LoggedTextBytes = 200;
    std::string line = ClipText(text, LoggedTextBytes);
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return line;
}

}  // namespace brambleton::server
