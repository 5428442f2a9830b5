#pragma once

#include <charconv>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace brambleton {

class ParseError : public std::runtime_error {
public:
    /// `expected` completes the sentence: "abc" is not ...
    ParseError(std::string_view text, std::string_view expected);
};

std::string_view Trim(std::string_view text);

/// Keeps empty parts and white space, so an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// Trims the parts; a blank text gives none.
std::vector<std::string_view> SplitList(std::string_view text, char separator = ',');
std::vector<std::string_view> SplitWords(std::string_view text);

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

/// These three know only the ASCII letters.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

/// The value of one hexadecimal digit, of either case; -1 for any other character.
int HexDigit(char digit);

/// The whole text must be the number, in range, with a point for decimals whatever the locale.
template <class Number>
std::optional<Number> TryParseNumber(std::string_view text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class Number>
Number ParseNumber(std::string_view text) {
    if (auto value = TryParseNumber<Number>(text)) return *value;
    throw ParseError(text, std::is_integral_v<Number> ? "a whole number" : "a number");
}

/// "true" or "false".
bool ParseBool(std::string_view text);

/// Reads from `least` numbers up to as many as fit, separated by white space, and returns how many there were.
size_t ParseFloats(std::string_view text, std::span<float> values, size_t least);

/// A class's name as written in the source, without our namespace.
std::string TypeName(const std::type_info& type);

}  // namespace brambleton
