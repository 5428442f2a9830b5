/*
 * Reads typed values out of a string-keyed map and turns the map to and from JSON. The numeric
 * getters first look for a value already of their type, and otherwise go through one shared
 * conversion to double, which they then round or narrow within the range of their result. A
 * missing map behaves like an empty one for the getters, but is written as "null".
 */
#include "game/online/backend/requests/bcgs_data.h"

#include <fmt/format.h>

#include <cmath>
#include <ctime>
#include <limits>

#include "game/online/backend/requests/bcgs_json.h"

namespace brambleton {
namespace {

// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
// Nothing is returned for a number that is missing, is not a number or falls outside the type.
template <class Integer>
std::optional<Integer> RoundToInteger(std::optional<double> number) {
    if (!number || std::isnan(*number)) return std::nullopt;
    double rounded = std::nearbyint(*number);  // halfway goes to the even neighbour
    // The largest integer is no double, so the bound above is the power of two just past it.
    double lower = static_cast<double>(std::numeric_limits<Integer>::min());
    // For 32 bits this is 2147483648. The test excludes it, so 2147483647 still passes, and
    // infinity is refused before the cast, which would be undefined for it.
    double upper = std::ldexp(1.0, std::numeric_limits<Integer>::digits);
    if (rounded < lower || rounded >= upper) return std::nullopt;
    return static_cast<Integer>(rounded);
}

// A list already of the wanted type is handed out as stored, so changes to it reach the map. A
// general list is converted into a new one, which is separate from the map.
template <class T>
std::shared_ptr<std::vector<T>> ConvertList(const BCGSValue* value) {
    if (!value) return nullptr;
    if (auto typed = value->As<std::shared_ptr<std::vector<T>>>()) return *typed;
    auto general = value->As<std::shared_ptr<BCGSList>>();
    if (!general || !*general) return nullptr;
    auto list = std::make_shared<std::vector<T>>();
    for (const BCGSValue& element : **general) {
        std::optional<double> number = BCGSData::NumberOf(&element);
        if constexpr (std::is_integral_v<T>) {
            // An element that cannot be converted becomes 0 instead of being dropped, so the
            // positions still match those of the source list.
            list->push_back(RoundToInteger<T>(number).value_or(0));
        } else {
            list->push_back(static_cast<T>(number.value_or(0)));
        }
    }
    return list;
}

}  // namespace

std::string FormatBCGSTime(BCGSTime time) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    // The calendar parts count years from 1900 and months from 0, so March 2024 arrives as 124 and
    // 2.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}Z", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                       parts.tm_hour, parts.tm_min);
}

BCGSData::BCGSData() : baseData(std::make_shared<BCGSMap>()) {}

// The unused int only sets this apart from the ordinary copy constructor, which shares the map.
// Here the new object gets its own map, so a key set on one does not appear in the other.
BCGSData::BCGSData(const BCGSData& other, int) : baseData(std::make_shared<BCGSMap>()) {
    if (other.baseData) *baseData = *other.baseData;
}

BCGSData::BCGSData(const BCGSMap& map) : baseData(std::make_shared<BCGSMap>(map)) {}

BCGSData BCGSData::FromJson(std::string_view json) {
    BCGSData data;
    BCGSValue decoded = BCGSJson::From(json);
    auto map = decoded.As<std::shared_ptr<BCGSMap>>();
    // Text that holds no object clears the map made by the default constructor, which lets callers
    // tell a failed read from an empty object.
    data.baseData = map ? *map : nullptr;
    return data;
}

std::string BCGSData::JSON() const {
    return baseData ? BCGSJson::To(BCGSValue(baseData)) : "null";
}

std::optional<double> BCGSData::NumberOf(const BCGSValue* value) {
    // A missing key counts as the number 0, so a caller's fallback after a numeric getter is used
    // only for a value that cannot be converted.
    if (!value || value->IsNone()) return 0.0;
    return std::visit(
        [](const auto& held) -> std::optional<double> {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, bool>) {
                return held ? 1.0 : 0.0;
            } else if constexpr (std::is_arithmetic_v<T>) {
                return static_cast<double>(held);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return ParseNumberText(held);
            } else {
                // Lists, maps and the other kinds have no number.
                return std::nullopt;
            }
        },
        value->kind);
}

std::optional<std::string> BCGSData::GetString(const std::string& key) const {
    const BCGSValue* value = Find(key);
    auto text = value ? value->As<std::string>() : nullptr;
    return text ? std::optional(*text) : std::nullopt;
}

std::shared_ptr<BCGSData> BCGSData::GetObject(const std::string& key) const {
    const BCGSValue* value = Find(key);
    if (!value) return nullptr;
    if (auto data = value->As<std::shared_ptr<BCGSData>>()) return *data;
    // A bare map is copied into the new object, so edits to the result do not reach this one
    // unless the caller sets it back under its key.
    if (auto map = value->As<std::shared_ptr<BCGSMap>>(); map && *map) return std::make_shared<BCGSData>(**map);
    return nullptr;
}

std::shared_ptr<BCGSList> BCGSData::GetObjectList(const std::string& key) const {
    const BCGSValue* value = Find(key);
    auto list = value ? value->As<std::shared_ptr<BCGSList>>() : nullptr;
    return list ? *list : nullptr;
}

std::shared_ptr<std::vector<std::string>> BCGSData::GetStringList(const std::string& key) const {
    const BCGSValue* value = Find(key);
    auto list = value ? value->As<std::shared_ptr<std::vector<std::string>>>() : nullptr;
    return list ? *list : nullptr;
}

std::optional<bool> BCGSData::GetBoolean(const std::string& key) const {
    const BCGSValue* value = Find(key);
    auto flag = value ? value->As<bool>() : nullptr;
    return flag ? std::optional(*flag) : std::nullopt;
}

std::optional<int32_t> BCGSData::GetInt(const std::string& key) const {
    const BCGSValue* value = Find(key);
    if (auto held = value ? value->As<int32_t>() : nullptr) return *held;
    return RoundToInteger<int32_t>(NumberOf(value));
}

std::optional<int64_t> BCGSData::GetLong(const std::string& key) const {
    const BCGSValue* value = Find(key);
    // A stored 64-bit value is returned directly because a double is exact only up to 2 to the
    // power 53: 9007199254740993 would come back as 9007199254740992.
    if (auto held = value ? value->As<int64_t>() : nullptr) return *held;
    return RoundToInteger<int64_t>(NumberOf(value));
}

std::optional<float> BCGSData::GetFloat(const std::string& key) const {
    const BCGSValue* value = Find(key);
    if (auto held = value ? value->As<float>() : nullptr) return *held;
    std::optional<double> number = NumberOf(value);
    if (!number) return std::nullopt;
    // Narrowing a finite double beyond the float range is undefined, so 1e39 gives nothing.
    // Infinity and not-a-number pass through.
    if (std::isfinite(*number) && std::abs(*number) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*number);
}

std::optional<double> BCGSData::GetDouble(const std::string& key) const {
    const BCGSValue* value = Find(key);
    if (auto held = value ? value->As<double>() : nullptr) return *held;
    return NumberOf(value);
}

std::shared_ptr<std::vector<int32_t>> BCGSData::GetIntList(const std::string& key) const {
    return ConvertList<int32_t>(Find(key));
}

}  // namespace brambleton
