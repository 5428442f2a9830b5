#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

/// The names of any `enum class`, straight from the compiler: nothing is listed twice.
namespace brambleton {

/// Values in this range, and single bits, have names. Specialise it beside an enumeration that goes further.
template <class Enum>
inline constexpr std::pair<int, int> EnumRange{-1, 127};

class EnumTable {
public:
    struct Entry {
        int64_t value;
        std::string_view name;
    };

    /// `signature` is the compiler's spelling of a template instance whose arguments are `values`.
    EnumTable(std::string_view signature, std::span<const int64_t> values);

    template <class Enum>
    static const EnumTable& Of();

    std::span<const Entry> Entries() const { return entries; }
    std::string_view Name(int64_t value) const;
    std::optional<int64_t> Value(std::string_view name) const;

    /// One name, or several joined by '|'. Throws, listing the choices.
    int64_t Parse(std::string_view text) const;

private:
    template <auto... Values>
    static EnumTable From() {
        static constexpr int64_t values[] = {static_cast<int64_t>(Values)...};
        return {__PRETTY_FUNCTION__, values};
    }

    template <class Enum, int... Offsets, int... Bits>
    static EnumTable Probe(std::integer_sequence<int, Offsets...>, std::integer_sequence<int, Bits...>) {
        return From<static_cast<Enum>(EnumRange<Enum>.first + Offsets)..., static_cast<Enum>(1 << Bits)...>();
    }

    std::vector<Entry> entries;
};

template <class Enum>
const EnumTable& EnumTable::Of() {
    constexpr int count = EnumRange<Enum>.second - EnumRange<Enum>.first + 1;
    static const EnumTable table =
        Probe<Enum>(std::make_integer_sequence<int, count>(), std::make_integer_sequence<int, 31>());
    return table;
}

template <class Enum>
constexpr int ToInt(Enum value) {
    static_assert(std::is_enum_v<Enum>);
    return static_cast<int>(value);
}

/// False for a value that the enumeration does not declare, as one from a peer or a file may be.
template <class Enum>
bool IsDeclared(Enum value) {
    return !EnumTable::Of<Enum>().Name(static_cast<int64_t>(value)).empty();
}

/// The name, or the number of a value that has none.
template <class Enum>
std::string EnumName(Enum value) {
    std::string_view name = EnumTable::Of<Enum>().Name(static_cast<int64_t>(value));
    return name.empty() ? std::to_string(static_cast<int64_t>(value)) : std::string(name);
}

template <class Enum>
std::optional<Enum> EnumFromName(std::string_view name) {
    if (auto value = EnumTable::Of<Enum>().Value(name)) return static_cast<Enum>(*value);
    return std::nullopt;
}

/// Every declared value, ascending.
template <class Enum>
std::vector<Enum> EnumValues() {
    std::vector<Enum> values;
    for (const auto& entry : EnumTable::Of<Enum>().Entries()) values.push_back(static_cast<Enum>(entry.value));
    return values;
}

/// Gives an enumeration of bits its operators, `HasAny` and `HasAll`. Use it at namespace scope.
#define FLAG_OPERATORS(Enum)                           \
    constexpr Enum operator|(Enum a, Enum b) {         \
        return static_cast<Enum>(ToInt(a) | ToInt(b)); \
    }                                                  \
    constexpr Enum operator&(Enum a, Enum b) {         \
        return static_cast<Enum>(ToInt(a) & ToInt(b)); \
    }                                                  \
    constexpr Enum operator~(Enum a) {                 \
        return static_cast<Enum>(~ToInt(a));           \
    }                                                  \
    constexpr Enum& operator|=(Enum& a, Enum b) {      \
        return a = a | b;                              \
    }                                                  \
    constexpr Enum& operator&=(Enum& a, Enum b) {      \
        return a = a & b;                              \
    }                                                  \
    constexpr bool HasAll(Enum flags, Enum wanted) {   \
        return (flags & wanted) == wanted;             \
    }                                                  \
    constexpr bool HasAny(Enum flags, Enum wanted) {   \
        return ToInt(flags & wanted) != 0;             \
    }                                                  \
    static_assert(std::is_enum_v<Enum>)

}  // namespace brambleton
