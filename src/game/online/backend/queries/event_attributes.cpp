/*
 * Turns typed values into the key and value pairs of one event request and gathers them in a
 * shared BCGSMap. The chained setters take a value whose type the caller knows, while Add and the
 * entries of Object go through AttributeValue, which picks the form from the kind held at run
 * time. A copy of an EventAttributes shares its map, so an attribute set through one copy shows in
 * the other.
 */
#include "game/online/backend/queries/event_attributes.h"

#include <type_traits>

namespace brambleton {
namespace {

/// Null for a kind that no attribute takes.
std::optional<BCGSValue> AttributeValue(const GSEventValue& value) {
    return std::visit(
        [](const auto& held) -> std::optional<BCGSValue> {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return BCGSValue(std::string());
            } else if constexpr (std::is_same_v<T, bool>) {
                return BCGSValue(int64_t{held ? 1 : 0});
            } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
                // Both widths go out as int64_t, so a 7 held as int32_t and a 7 held as int64_t
                // become the same kind of value.
                return BCGSValue(int64_t{held});
            } else if constexpr (std::is_same_v<T, std::string>) {
                return BCGSValue(held);
            } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                return BCGSValue(std::make_shared<std::vector<std::string>>(held));
            } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
                return BCGSValue(std::make_shared<std::vector<int32_t>>(held));
            } else if constexpr (std::is_same_v<T, std::vector<int64_t>>) {
                return BCGSValue(std::make_shared<std::vector<int64_t>>(held));
            } else {
                return std::nullopt;
            }
        },
        value);
}

}  // namespace

EventAttributes& EventAttributes::Text(const std::string& key, std::string value) {
    map->Set(key, std::move(value));
    return *this;
}

EventAttributes& EventAttributes::Number(const std::string& key, int64_t value) {
    map->Set(key, value);
    return *this;
}

EventAttributes& EventAttributes::Texts(const std::string& key, std::vector<std::string> value) {
    map->Set(key, std::make_shared<std::vector<std::string>>(std::move(value)));
    return *this;
}

EventAttributes& EventAttributes::Object(const std::string& key, const GSRequestData& value) {
    auto nested = std::make_shared<BCGSMap>();
    for (const auto& [name, entry] : value.Entries()) {
        // An entry of a kind that has no branch is skipped without a log line; the rest still go
        // in.
        if (std::optional<BCGSValue> converted = AttributeValue(entry)) nested->Set(name, std::move(*converted));
    }
    // Set even when nothing was nested, so the key is then present with an empty object.
    map->Set(key, nested);
    return *this;
}

bool EventAttributes::Add(const std::string& key, const GSEventValue& value) {
    std::optional<BCGSValue> converted = AttributeValue(value);
    if (!converted) return false;
    map->Set(key, std::move(*converted));
    return true;
}

}  // namespace brambleton
