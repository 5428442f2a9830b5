#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/online/backend/requests/bcgs_value.h"

namespace brambleton {

/// A number written as decimal text, as the JSON reader and the numeric getters read it; none when it is not one.
std::optional<double> ParseNumberText(std::string_view word);
/// As "2024-03-05T14:07Z": universal time, to the minute.
std::string FormatBCGSTime(BCGSTime time);

/// A string-keyed map of values, as the back-end requests are built and their answers read. Values put into it are
/// shared, not copied. A numeric getter reads 0 for a missing key or none, converts what it can and gives nothing for
/// what it cannot; the other getters give nothing unless the value is of their kind.
class BCGSData {
public:
    BCGSData();
    explicit BCGSData(const BCGSData& other, int /*copy*/);
    explicit BCGSData(const BCGSMap& map);
    /// Without a map unless the text holds an object.
    static BCGSData FromJson(std::string_view json);

    const std::shared_ptr<BCGSMap>& BaseData() const { return baseData; }
    void SetBaseData(std::shared_ptr<BCGSMap> map) { baseData = std::move(map); }
    std::string JSON() const;
    std::string ToString() const { return JSON(); }
    bool ContainsKey(const std::string& key) const { return baseData && baseData->Contains(key); }
    /// Null when absent.
    const BCGSValue* Find(const std::string& key) const { return baseData ? baseData->Find(key) : nullptr; }

    std::optional<std::string> GetString(const std::string& key) const;
    std::shared_ptr<BCGSData> GetObject(const std::string& key) const;
    std::shared_ptr<BCGSList> GetObjectList(const std::string& key) const;
    std::shared_ptr<std::vector<std::string>> GetStringList(const std::string& key) const;
    std::optional<bool> GetBoolean(const std::string& key) const;
    std::optional<int32_t> GetInt(const std::string& key) const;
    std::optional<float> GetFloat(const std::string& key) const;
    std::optional<int64_t> GetLong(const std::string& key) const;
    std::optional<int64_t> GetNumber(const std::string& key) const { return GetLong(key); }
    std::optional<double> GetDouble(const std::string& key) const;
    std::shared_ptr<std::vector<int32_t>> GetIntList(const std::string& key) const;

    /// A value as a double, as the numeric getters convert it before they round or narrow: none is 0.
    static std::optional<double> NumberOf(const BCGSValue* value);

protected:
    std::shared_ptr<BCGSMap> baseData;
};

}  // namespace brambleton
