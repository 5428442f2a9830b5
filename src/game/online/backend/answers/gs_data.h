#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/online/backend/requests/bcgs_value.h"

namespace brambleton {

/// A back-end answer as the queries read it: a string-keyed map decoded from JSON. Unlike `BCGSData`, a number that
/// is missing reads as absent rather than 0, so that each reader's own default applies. The map is shared, not
/// copied.
class GSData {
public:
    GSData() : map(std::make_shared<BCGSMap>()) {}
    explicit GSData(std::shared_ptr<BCGSMap> map) : map(map ? std::move(map) : std::make_shared<BCGSMap>()) {}
    /// An empty object unless the text holds one.
    static GSData FromJson(std::string_view json);

    const std::shared_ptr<BCGSMap>& BaseData() const { return map; }
    std::string JSON() const;

    bool ContainsKey(const std::string& key) const { return map->Contains(key); }
    /// Null when absent.
    const BCGSValue* Find(const std::string& key) const { return map->Find(key); }

    std::optional<std::string> GetString(const std::string& key) const;
    std::optional<int32_t> GetInt(const std::string& key) const;
    std::optional<int64_t> GetLong(const std::string& key) const;
    std::optional<float> GetFloat(const std::string& key) const;
    std::optional<double> GetDouble(const std::string& key) const;
    /// A JSON boolean, or a number other than 0.
    std::optional<bool> GetBoolean(const std::string& key) const;
    std::shared_ptr<GSData> GetGSData(const std::string& key) const;
    /// None unless every element is an object.
    std::optional<std::vector<GSData>> GetGSDataList(const std::string& key) const;
    /// None unless every element is a text.
    std::optional<std::vector<std::string>> GetStringList(const std::string& key) const;

private:
    std::shared_ptr<BCGSMap> map;
};

/// One value of an event attribute, or of the upload data.
using GSEventValue = std::variant<std::monostate, int32_t, int64_t, std::string, std::vector<int32_t>,
                                  std::vector<int64_t>, std::vector<std::string>, bool, float, double>;
/// Event attributes in the order they are sent. Keys are unique.
using GSEventData = std::vector<std::pair<std::string, GSEventValue>>;

/// The name of the kind that a value holds, as a log line gives it.
std::string_view KindName(const GSEventValue& value);
/// Null when absent.
GSEventValue* FindEntry(GSEventData& data, std::string_view key);
const GSEventValue* FindEntry(const GSEventData& data, std::string_view key);
/// Replaces the value in place, or adds it at the end.
void SetEntry(GSEventData& data, const std::string& key, GSEventValue value);

/// A nested attribute of a request being built: code lists, lobby filters, lobby data.
class GSRequestData {
public:
    GSRequestData& AddString(const std::string& key, std::string value);
    GSRequestData& AddStringList(const std::string& key, std::vector<std::string> value);
    /// Any value, as lobby data carries texts, numbers, flags and lists of texts.
    GSRequestData& Add(const std::string& key, GSEventValue value);

    const GSEventData& Entries() const { return entries; }

private:
    GSEventData entries;
};

}  // namespace brambleton
