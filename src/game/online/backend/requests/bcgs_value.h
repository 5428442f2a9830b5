#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace brambleton {

class BCGSData;
struct BCGSValue;

/// A string-keyed map that walks its entries in the order they were added. Keys are unique; adding a key that is
/// there replaces its value in place.
class BCGSMap {
public:
    using Entry = std::pair<std::string, BCGSValue>;

    /// Null when absent.
    const BCGSValue* Find(const std::string& key) const;
    BCGSValue* Find(const std::string& key);
    bool Contains(const std::string& key) const { return index.contains(key); }
    void Set(const std::string& key, BCGSValue value);
    bool Remove(const std::string& key);

    size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
    std::unordered_map<std::string, size_t> index;
};

using BCGSList = std::vector<BCGSValue>;
using BCGSTime = std::chrono::system_clock::time_point;

/// One value of a data object. Nested maps, objects and lists are held by pointer, so a value put into two maps is
/// shared between them, not copied.
struct BCGSValue {
    using Kind = std::variant<std::monostate, std::string, bool, int32_t, int64_t, float, double, BCGSTime,
                              std::shared_ptr<BCGSMap>, std::shared_ptr<BCGSData>, std::shared_ptr<BCGSList>,
                              std::shared_ptr<std::vector<std::string>>, std::shared_ptr<std::vector<bool>>,
                              std::shared_ptr<std::vector<int32_t>>, std::shared_ptr<std::vector<int64_t>>,
                              std::shared_ptr<std::vector<float>>, std::shared_ptr<std::vector<double>>,
                              std::shared_ptr<std::vector<std::shared_ptr<BCGSData>>>>;

    BCGSValue() = default;
    template <class T>
    requires std::is_constructible_v<Kind, T&&> BCGSValue(T&& value) : kind(std::forward<T>(value)) {}
    BCGSValue(const char* text) : kind(std::string(text)) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(kind); }
    template <class T>
    const T* As() const {
        return std::get_if<T>(&kind);
    }

    Kind kind;
};

}  // namespace brambleton
