/*
 * Builds a table of enumerator names out of the compiler's own spelling of a template instance,
 * then looks names and values up in it. The names are views into that signature, so its text must
 * outlive the table.
 */
#include "engine/system/text/enum_names.h"

#include <algorithm>

#include "engine/system/text/strings.h"

namespace brambleton {

EnumTable::EnumTable(std::string_view signature, std::span<const int64_t> values) {
    // The arguments read "{Outer::Enum::Name, (Outer::Enum)7, ...}": a value without a name shows as a cast.
    std::string_view arguments = signature.substr(signature.find("= {") + 3);
    std::vector<std::string_view> spellings = SplitList(arguments.substr(0, arguments.rfind('}')));
    // Spellings and values run in parallel; a signature with fewer spellings than values makes
    // `at` throw.
    for (size_t i = 0; i < values.size(); ++i) {
        std::string_view spelling = spellings.at(i);
        // A value probed both in the range and as a single bit, such as 1, is entered once.
        if (spelling.starts_with('(') || !Name(values[i]).empty()) continue;
        entries.push_back({values[i], spelling.substr(spelling.rfind(':') + 1)});
    }
    std::ranges::sort(entries, {}, &Entry::value);
}

std::string_view EnumTable::Name(int64_t value) const {
    auto entry = std::ranges::find(entries, value, &Entry::value);
    return entry == entries.end() ? std::string_view() : entry->name;
}

std::optional<int64_t> EnumTable::Value(std::string_view name) const {
    auto entry = std::ranges::find(entries, name, &Entry::name);
    return entry == entries.end() ? std::nullopt : std::optional(entry->value);
}

int64_t EnumTable::Parse(std::string_view text) const {
    int64_t combined = 0;
    // With A = 1 and B = 4, "A | B" gives 5; an empty text throws, as its one empty part names
    // nothing.
    for (std::string_view name : Split(text, '|')) {
        std::optional<int64_t> value = Value(Trim(name));
        if (!value) {
            std::string choices = "one of:";
            for (const Entry& entry : entries) choices.append(" ").append(entry.name);
            throw ParseError(name, choices);
        }
        combined |= *value;
    }
    return combined;
}

}  // namespace brambleton
