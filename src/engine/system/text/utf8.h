#pragma once

#include <string>
#include <string_view>

/// Texts are UTF-8 everywhere; these count and cut them by character. A malformed byte reads as U+FFFD.
namespace brambleton::Utf8 {

/// Takes the first character off a text that is not empty.
char32_t TakeFirst(std::string_view& text);

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);

size_t Length(std::string_view text);

/// Every letter in its small form, whatever its script ("ЯЩИК" reads "ящик").
std::string Lower(std::string_view text);

/// At most the first `count` characters.
std::string_view Prefix(std::string_view text, size_t count);

}  // namespace brambleton::Utf8
