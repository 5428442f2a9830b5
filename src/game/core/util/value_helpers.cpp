/*
 * Compacts white space in UTF-8 text byte by byte, and clamps vectors per component.
 */
#include "game/core/util/value_helpers.h"

namespace brambleton {
namespace {

// As UTF-8 these take one to three bytes each, and none begins another, so their order does not
// matter.
constexpr std::string_view WhiteSpace[] = {" ",      "\t",     "\n",     "\v",     "\f",     "\r",     "\u0085",
                                           "\u00a0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004",
                                           "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200a", "\u2028",
                                           "\u2029", "\u202f", "\u205f", "\u3000"};

/// In bytes; 0 if the text begins with anything else.
size_t LeadingSpaceLength(std::string_view text) {
    for (std::string_view space : WhiteSpace) {
        if (text.starts_with(space)) return space.size();
    }
    return 0;
}

}  // namespace

std::string Util_String::CompactWhitespaces(std::string_view text) {
    std::string compact;
    bool inGap = false;
    while (!text.empty()) {
        if (size_t length = LeadingSpaceLength(text)) {
            // Stays false while nothing has been written, which drops leading space.
            inGap = !compact.empty();
            text.remove_prefix(length);
            continue;
        }
        // A gap is written only once another character follows, so "  a \t b " gives "a b".
        if (std::exchange(inGap, false)) compact += ' ';
        compact += text.front();
        text.remove_prefix(1);
    }
    return compact;
}

Vec3 Util_Vector3::Clamp(Vec3 v, Vec3 min, Vec3 max) {
    // The test against `min` uses the original `v`: with min 10 and max 3, 5 gives 10 and 12 gives
    // 3.
    return glm::mix(glm::min(v, max), min, glm::lessThan(v, min));
}

}  // namespace brambleton
