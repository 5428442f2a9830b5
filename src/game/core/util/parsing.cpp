/*
 * Reads floats and doubles from text, after trimming it and, while this thread's flag is set,
 * turning the device's decimal separator into a point.
 */
#include "game/core/util/parsing.h"

#include <locale>

#include "engine/system/text/strings.h"

namespace brambleton::Parsing {
namespace {

char DeviceDecimalSeparator() {
    try {
        return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
    } catch (const std::runtime_error&) {
        return '.';  // The environment names a locale that is not installed.
    }
}

std::string InInvariantForm(std::string_view text) {
    std::string number(Trim(text));
    // With a comma as the separator, "1,5" becomes "1.5", and a point already there stays, so
    // "1.5" reads the same.
    if (useCurrentCulture) std::ranges::replace(number, DeviceDecimalSeparator(), '.');
    return number;
}

}  // namespace

float ParseFloat(std::string_view text) {
    return ParseNumber<float>(InInvariantForm(text));
}

double ParseDouble(std::string_view text) {
    return ParseNumber<double>(InInvariantForm(text));
}

std::optional<double> TryParseDouble(std::string_view text) {
    return TryParseNumber<double>(InInvariantForm(text));
}

}  // namespace brambleton::Parsing
