/*
 * Converts between UTF-8 and code points, and counts and cuts texts by character. Decoding,
 * counting and cutting all go through `TakeFirst`, so they agree on where a character ends, even
 * in malformed text. Encoding replaces whatever is not a character, so its output is always well
 * formed.
 */
#include "engine/system/text/utf8.h"

#include <bit>
#include <cstdint>
#include <locale>
#include <stdexcept>

namespace brambleton::Utf8 {
namespace {

constexpr char32_t Replacement = 0xFFFD;

/// The first character that needs one, two, three and four bytes.
constexpr char32_t FirstOfLength[] = {0, 0x80, 0x800, 0x10000};

// The range cut out holds the surrogates, which UTF-8 may not encode.
bool IsCharacter(char32_t code) {
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

/// The C library's Unicode tables; without them only the ASCII letters have small forms.
const std::locale& UnicodeCase() {
    static const std::locale locale = [] {
        try {
            return std::locale("C.UTF-8");
        } catch (const std::runtime_error&) {
            return std::locale::classic();
        }
    }();
    return locale;
}

}  // namespace

char32_t TakeFirst(std::string_view& text) {
    const auto lead = static_cast<uint8_t>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80) return lead;

    // The leading ones of the first byte give the length: 0xE2 has three, so two bytes follow. A
    // stray continuation byte has one, which gives zero and is refused.
    const size_t following = std::countl_one(lead) - 1;
    if (following < 1 || following > 3 || following > text.size()) return Replacement;
    // Keeps the payload bits of the lead. The bytes E2 82 AC build up 0x2, 0x82 and then 0x20AC.
    char32_t code = lead & (0x3F >> following);
    for (char byte : text.substr(0, following)) {
        // Only the lead has been taken by now, so the bytes after it are read again as characters
        // of their own.
        if ((byte & 0xC0) != 0x80) return Replacement;
        code = code << 6 | (byte & 0x3F);
    }
    text.remove_prefix(following);
    // Refuses overlong forms as well: C0 80 would decode to 0, which needs only one byte.
    return code >= FirstOfLength[following] && IsCharacter(code) ? code : Replacement;
}

std::u32string Decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) characters += TakeFirst(text);
    return characters;
}

std::string Encode(std::u32string_view characters) {
    constexpr uint8_t leads[] = {0, 0xC0, 0xE0, 0xF0};
    std::string text;
    for (char32_t code : characters) {
        if (!IsCharacter(code)) code = Replacement;
        // Finds the shortest form, from the longest down; the 0 that starts the table ends the
        // search.
        int following = 3;
        while (code < FirstOfLength[following]) --following;
        text += static_cast<char>(leads[following] | code >> 6 * following);
        while (following-- > 0) text += static_cast<char>(0x80 | (code >> 6 * following & 0x3F));
    }
    return text;
}

std::string Lower(std::string_view text) {
    static_assert(sizeof(wchar_t) == sizeof(char32_t));
    std::u32string characters = Decode(text);
    const auto& ctype = std::use_facet<std::ctype<wchar_t>>(UnicodeCase());
    // Maps one code point to one, so the number of characters stays the same though the number of
    // bytes may not.
    for (char32_t& code : characters) code = static_cast<char32_t>(ctype.tolower(static_cast<wchar_t>(code)));
    return Encode(characters);
}

size_t Length(std::string_view text) {
    size_t length = 0;
    for (; !text.empty(); ++length) TakeFirst(text);
    return length;
}

std::string_view Prefix(std::string_view text, size_t count) {
    std::string_view rest = text;
    for (; count > 0 && !rest.empty(); --count) TakeFirst(rest);
    return text.substr(0, text.size() - rest.size());
}

}  // namespace brambleton::Utf8
