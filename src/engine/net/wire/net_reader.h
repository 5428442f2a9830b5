#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/net/wire/wire_format.h"
#include "engine/system/math/color.h"

namespace brambleton {

class Object;

/// The counterpart of `NetWriter`, for bytes that nobody vouches for: it throws `WireError` when they run out, when a
/// count promises more than is there, and when a vector or rotation is not finite. It does not own the bytes.
class NetReader {
public:
    explicit NetReader(ByteSpan bytes) : rest(bytes) {}

    template <class... Values>
    void Read(Values&... values) {
        (Get(values), ...);
    }

    template <class Value>
    Value Next() {
        Value value{};
        Get(value);
        return value;
    }

    uint64_t ReadFixed(size_t size);
    ByteSpan ReadRaw(size_t size);

    ByteSpan Rest() const { return rest; }
    bool AtEnd() const { return rest.empty(); }

    /// Throws if any bytes are left over.
    void ExpectEnd() const;

private:
    void Get(bool& value) { value = ReadFixed(1) == 1; }
    void Get(uint8_t& value) { value = static_cast<uint8_t>(ReadFixed(1)); }
    void Get(uint16_t& value) { value = static_cast<uint16_t>(GetPacked(sizeof(uint32_t))); }
    void Get(int& value) { value = static_cast<int>(GetPacked(sizeof value)); }
    void Get(uint32_t& value) { value = static_cast<uint32_t>(GetPacked(sizeof value)); }
    void Get(uint64_t& value) { value = GetPacked(sizeof value); }
    void Get(float& value);
    void Get(double& value);
    void Get(std::string& text);
    void Get(Vec2& vector);
    void Get(Vec3& vector);
    void Get(Quat& rotation);
    void Get(Color& color);
    void Get(Object*& object);
    uint64_t GetPacked(size_t maxSize);
    size_t GetCount(size_t limit);
    float GetFinite();

    template <class Enum>
    requires std::is_enum_v<Enum>
    void Get(Enum& value) { value = static_cast<Enum>(static_cast<int32_t>(ReadFixed(sizeof(int32_t)))); }

    template <class Item>
    void Get(std::vector<Item>& items) {
        items.clear();
        for (size_t count = GetCount(Wire::MaxCount); count > 0; --count) items.push_back(Next<Item>());
    }

    template <class Record>
    auto Get(Record& record) -> decltype(record.Deserialize(*this)) {
        record.Deserialize(*this);
    }

    ByteSpan rest;
};

}  // namespace brambleton
