#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Numbers and counts in the words of the current language; see `Localization` for the terms themselves.
namespace brambleton::Localization {

/// A number with so many decimals, as the current language writes it: "1234.50", "1234,50".
std::string FormatFixed(double value, int decimals);

/// A share, 0.5 for a half, as a percentage with so many decimals: "33.3%", "33,3 %", "%33,3".
std::string FormatPercent(double share, int decimals);

/// Which form of its noun a count needs in the current language.
enum class PluralForm { One, Few, Many };
PluralForm PluralFormOf(int64_t count);

/// A count with its noun: the singular term where the current language says "one", else the plural term, with the
/// count in the place of `{0}`. A language whose nouns change again with the count (Polish: 2 rundy, 5 rund) writes
/// both plural forms into the plural term, the smaller first: "{0} rundy|{0} rund".
std::string TranslateCount(std::string_view singular, std::string_view plural, int64_t count);

}  // namespace brambleton::Localization
