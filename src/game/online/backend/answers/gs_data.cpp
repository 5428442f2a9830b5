/*
 * Reads typed values out of a decoded JSON map and builds the ordered attribute lists that
 * requests carry. The getters look a key up with `Find` and then narrow the value: numbers go
 * through `NumberIn` or `WholeNumber`, nested objects through `MapIn`. A missing key or an
 * unsuitable kind comes back as none or null, so callers choose their own default. On the request
 * side the adders all write through `SetEntry`, which keeps keys unique and their order stable.
 */
#include "game/online/backend/answers/gs_data.h"

#include <cmath>
#include <limits>

#include "game/online/backend/requests/bcgs_data.h"
#include "game/online/backend/requests/bcgs_json.h"

namespace brambleton {

namespace {

std::optional<double> NumberIn(const BCGSValue* value) {
    if (!value || value->IsNone()) return std::nullopt;
    // `As` gives a pointer, so this tests the kind and not the flag: both true and false are
    // refused here, and neither reads as 1 or 0.
    if (value->As<bool>()) return std::nullopt;
    return BCGSData::NumberOf(value);
}

// Tries the exact integer kinds first and falls back to a double. A value that does not fit is
// refused rather than wrapped: 3000000000 read as `int32_t` gives none.
template <class T>
std::optional<T> WholeNumber(const BCGSValue* value) {
    // A whole number is read as it is, without the detour through a double that would round large ones.
    if (const int64_t* whole = value ? value->As<int64_t>() : nullptr) {
        if (*whole < std::numeric_limits<T>::min() || *whole > std::numeric_limits<T>::max()) return std::nullopt;
        return static_cast<T>(*whole);
    }
    if (const int32_t* whole = value ? value->As<int32_t>() : nullptr) {
        if (*whole < std::numeric_limits<T>::min() || *whole > std::numeric_limits<T>::max()) return std::nullopt;
        return static_cast<T>(*whole);
    }
    std::optional<double> number = NumberIn(value);
    // NaN would pass both range comparisons below, since each is false for it, and would then
    // reach the cast.
    if (!number || !std::isfinite(*number)) return std::nullopt;
    // Rounds instead of cutting off, so 2.7 reads as 3. In the default rounding mode a half goes
    // to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(*number);
    if (rounded < static_cast<double>(std::numeric_limits<T>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<T>::max())) {
        return std::nullopt;
    }
    return static_cast<T>(rounded);
}

// A nested object may be held as a bare map or inside a `BCGSData`; both yield the map itself and
// not a copy, so a change made through the result shows in the parent. Null for other kinds and
// for a null `BCGSData`.
std::shared_ptr<BCGSMap> MapIn(const BCGSValue& value) {
    if (const auto* map = value.As<std::shared_ptr<BCGSMap>>()) return *map;
    if (const auto* data = value.As<std::shared_ptr<BCGSData>>()) return *data ? (*data)->BaseData() : nullptr;
    return nullptr;
}

}  // namespace

GSData GSData::FromJson(std::string_view json) {
    BCGSValue value = BCGSJson::From(json);
    // When the decoded value is no object, `MapIn` gives null and the constructor puts an empty
    // map in its place, so the result can always be queried.
    return GSData(MapIn(value));
}

std::string GSData::JSON() const {
    return BCGSJson::To(BCGSValue(map));
}

std::optional<std::string> GSData::GetString(const std::string& key) const {
    const BCGSValue* value = Find(key);
    // Only a text counts; a number is not turned into one.
    const std::string* text = value ? value->As<std::string>() : nullptr;
    return text ? std::optional(*text) : std::nullopt;
}

std::optional<int32_t> GSData::GetInt(const std::string& key) const {
    return WholeNumber<int32_t>(Find(key));
}

std::optional<int64_t> GSData::GetLong(const std::string& key) const {
    return WholeNumber<int64_t>(Find(key));
}

std::optional<float> GSData::GetFloat(const std::string& key) const {
    // Goes through double and then narrows, so digits beyond a float's precision are lost:
    // 16777217 becomes 16777216.
    std::optional<double> number = NumberIn(Find(key));
    return number ? std::optional(static_cast<float>(*number)) : std::nullopt;
}

std::optional<double> GSData::GetDouble(const std::string& key) const {
    return NumberIn(Find(key));
}

std::optional<bool> GSData::GetBoolean(const std::string& key) const {
    const BCGSValue* value = Find(key);
    if (!value) return std::nullopt;
    // Flags must be handled before `NumberIn`, which refuses them. What is left counts as true
    // when it is not 0, so 0.5 is true.
    if (const bool* flag = value->As<bool>()) return *flag;
    std::optional<double> number = NumberIn(value);
    return number ? std::optional(*number != 0) : std::nullopt;
}

std::shared_ptr<GSData> GSData::GetGSData(const std::string& key) const {
    const BCGSValue* value = Find(key);
    std::shared_ptr<BCGSMap> nested = value ? MapIn(*value) : nullptr;
    // The new wrapper shares the nested map, so it stays valid after this object is gone.
    return nested ? std::make_shared<GSData>(nested) : nullptr;
}

// Accepts a list of mixed values or a list of `BCGSData` objects. One unsuitable element rejects
// the whole list, while an empty list gives an empty vector and not none, so callers can tell it
// from a missing key.
std::optional<std::vector<GSData>> GSData::GetGSDataList(const std::string& key) const {
    const BCGSValue* value = Find(key);
    if (!value) return std::nullopt;
    std::vector<GSData> list;
    // The stored pointer may itself be null, hence the second test; such a value falls through to
    // none at the end.
    if (const auto* elements = value->As<std::shared_ptr<BCGSList>>(); elements && *elements) {
        for (const BCGSValue& element : **elements) {
            std::shared_ptr<BCGSMap> nested = MapIn(element);
            if (!nested) return std::nullopt;
            list.emplace_back(nested);
        }
        return list;
    }
    if (const auto* objects = value->As<std::shared_ptr<std::vector<std::shared_ptr<BCGSData>>>>();
        objects && *objects) {
        for (const auto& object : **objects) {
            if (!object) return std::nullopt;
            list.emplace_back(object->BaseData());
        }
        return list;
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> GSData::GetStringList(const std::string& key) const {
    const BCGSValue* value = Find(key);
    if (!value) return std::nullopt;
    // A list already typed as texts is copied out whole; a mixed list has to be checked element by
    // element below.
    if (const auto* texts = value->As<std::shared_ptr<std::vector<std::string>>>(); texts && *texts) return **texts;
    const auto* elements = value->As<std::shared_ptr<BCGSList>>();
    if (!elements || !*elements) return std::nullopt;
    std::vector<std::string> list;
    for (const BCGSValue& element : **elements) {
        const std::string* text = element.As<std::string>();
        if (!text) return std::nullopt;
        list.push_back(*text);
    }
    return list;
}

std::string_view KindName(const GSEventValue& value) {
    // Indexed by the variant's position, so the order must match the alternatives of
    // `GSEventValue`: a bool is alternative 7 and gives "Boolean". A new alternative needs its
    // name at the same place.
    static constexpr std::string_view names[] = {"null",          "Int32",         "Int64",          "String",
                                                 "List`1[Int32]", "List`1[Int64]", "List`1[String]", "Boolean",
                                                 "Single",        "Double"};
    return names[value.index()];
}

// A linear search. The pointer leads into the vector, so adding an entry may leave it dangling.
GSEventValue* FindEntry(GSEventData& data, std::string_view key) {
    for (auto& [name, value] : data) {
        if (name == key) return &value;
    }
    return nullptr;
}

const GSEventValue* FindEntry(const GSEventData& data, std::string_view key) {
    for (const auto& [name, value] : data) {
        if (name == key) return &value;
    }
    return nullptr;
}

// Setting "a", "b" and then "a" again leaves the order a, b with the new value in first place.
void SetEntry(GSEventData& data, const std::string& key, GSEventValue value) {
    if (GSEventValue* found = FindEntry(data, key)) {
        *found = std::move(value);
    } else {
        data.emplace_back(key, std::move(value));
    }
}

// Returns itself, as the other adders do, so that calls can be chained.
GSRequestData& GSRequestData::AddString(const std::string& key, std::string value) {
    SetEntry(entries, key, std::move(value));
    return *this;
}

GSRequestData& GSRequestData::Add(const std::string& key, GSEventValue value) {
    SetEntry(entries, key, std::move(value));
    return *this;
}

GSRequestData& GSRequestData::AddStringList(const std::string& key, std::vector<std::string> value) {
    SetEntry(entries, key, std::move(value));
    return *this;
}

}  // namespace brambleton
