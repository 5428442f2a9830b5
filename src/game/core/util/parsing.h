#pragma once

#include <optional>
#include <string_view>

/// Decimal numbers in stored text. Writing needs no counterpart: the game never formats by the device's locale.
namespace brambleton::Parsing {

/// While set, this thread reads the device's decimal separator in place of the point. For the one retry of a save
/// that does not parse.
inline thread_local bool useCurrentCulture = false;

/// These two throw `ParseError`. White space around the number is allowed.
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);

std::optional<double> TryParseDouble(std::string_view text);

}  // namespace brambleton::Parsing
