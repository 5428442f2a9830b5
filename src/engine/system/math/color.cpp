/*
 * Reads a colour from hex digits or from plain numbers, and writes one back as hex.
 */
#include "engine/system/math/color.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/system/text/strings.h"

namespace brambleton {

Color Color::Parse(std::string_view text) {
    // Alpha starts at 1, so six digits alone give an opaque colour.
    float v[4] = {0, 0, 0, 1};
    if (!text.starts_with('#')) {
        ParseFloats(text, v, 3);
        return {v[0], v[1], v[2], v[3]};
    }
    if (text.size() != 7 && text.size() != 9) throw ParseError(text, "a colour");
    // The division drops the leading sign: 7 characters give 3 channels, 9 give 4.
    for (size_t i = 0; i < text.size() / 2; ++i) {
        const char* digits = text.data() + 1 + 2 * i;
        uint8_t byte = 0;
        // Parsing stops at the first character that is no hex digit, so "1g" ends one short and is
        // refused.
        if (std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2) throw ParseError(text, "a colour");
        v[i] = byte / 255.0f;
    }
    return {v[0], v[1], v[2], v[3]};
}

std::string Color::ToHex() const {
    auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}

}  // namespace brambleton
