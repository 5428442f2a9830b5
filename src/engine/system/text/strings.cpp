/*
 * Cuts, converts and compares texts without regard to the locale. Trimming and splitting return
 * views into the caller's text, which must outlive them, while replacing and changing case return
 * new strings. The parsers build on the splitters and throw `ParseError` on bad input, quoting the
 * text that failed.
 */
#include "engine/system/text/strings.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace brambleton {
namespace {

constexpr std::string_view WhiteSpace = " \t\r\n";

// Bytes outside A to Z pass unchanged, so the bytes of longer UTF-8 characters are never damaged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

ParseError::ParseError(std::string_view text, std::string_view expected)
    : runtime_error(fmt::format("\"{}\" is not {}", text, expected)) {}

std::string_view Trim(std::string_view text) {
    size_t first = text.find_first_not_of(WhiteSpace);
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(WhiteSpace) + 1 - first);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
        parts.push_back(text.substr(0, end));
    }
    // What follows the last separator is a part too, even if empty: "a,,b," gives "a", "", "b" and
    // "".
    parts.push_back(text);
    return parts;
}

std::vector<std::string_view> SplitList(std::string_view text, char separator) {
    if (Trim(text).empty()) return {};
    std::vector<std::string_view> parts = Split(text, separator);
    for (std::string_view& part : parts) part = Trim(part);
    return parts;
}

std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    // Trimming before each word drops the white space left by the last one, so no word is empty.
    // The final word has no white space after it, and `substr` then takes the rest.
    while (!(text = Trim(text)).empty()) {
        words.push_back(text.substr(0, text.find_first_of(WhiteSpace)));
        text.remove_prefix(words.back().size());
    }
    return words;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty `from` would match at every position, and the loop might never end.
    if (from.empty()) return text;
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again: "aa" with "a" turned into "ab" gives "abab".
    for (size_t at = 0; (at = text.find(from, at)) != text.npos; at += to.size()) text.replace(at, from.size(), to);
    return text;
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Lower);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Upper);
    return result;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

int HexDigit(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

bool ParseBool(std::string_view text) {
    if (text != "true" && text != "false") throw ParseError(text, "true or false");
    return text == "true";
}

size_t ParseFloats(std::string_view text, std::span<float> values, size_t least) {
    std::vector<std::string_view> words = SplitWords(text);
    // The count is checked before anything is written. A malformed word throws later, from
    // `ParseNumber`, when the values before it are already stored.
    if (words.size() < least || words.size() > values.size()) {
        throw ParseError(text, least == values.size() ? fmt::format("{} numbers", least)
                                                      : fmt::format("{} to {} numbers", least, values.size()));
    }
    std::ranges::transform(words, values.begin(), ParseNumber<float>);
    // Values past this count keep what the caller put there, which is how defaults survive a
    // shorter text.
    return words.size();
}

std::string TypeName(const std::type_info& type) {
    // The demangler allocates its result with malloc, hence `free`. It returns null on failure,
    // and then the raw name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    return ReplaceAll(ReplaceAll(name ? name.get() : type.name(), "brambleton::", ""), "(anonymous namespace)::", "");
}

}  // namespace brambleton
