#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/net/wire/wire_format.h"
#include "engine/system/containers.h"
#include "engine/system/math/color.h"

namespace brambleton {

class Object;

/// Turns values into bytes; the type decides how. Whole numbers wider than a byte are packed, enumerations take four
/// bytes, strings and lists have a 16-bit count, an object is its net id. Throws `WireError` for what is too long.
class NetWriter {
public:
    template <class... Values>
    void Write(const Values&... values) {
        (Put(values), ...);
    }

    /// The low `size` bytes, little-endian.
    void WriteFixed(uint64_t value, size_t size);
    void WriteRaw(ByteSpan raw);

    const Bytes& Data() const { return bytes; }
    Bytes Take() { return std::exchange(bytes, {}); }
    void Clear() { bytes.clear(); }
    void Reserve(size_t size) { bytes.reserve(size); }

private:
    void Put(bool value) { bytes.push_back(value ? 1 : 0); }
    void Put(uint8_t value) { bytes.push_back(value); }
    void Put(int value) { Put(static_cast<uint32_t>(value)); }
    void Put(uint32_t value) { Put(uint64_t{value}); }
    void Put(uint64_t value);
    void Put(float value);
    void Put(double value);
    void Put(std::string_view text);
    void Put(const char* text) { Put(std::string_view(text)); }
    void Put(Vec2 vector);
    void Put(Vec3 vector);
    void Put(Quat rotation);
    void Put(Color color);
    void Put(const Object* object);
    void PutCount(size_t count, size_t limit);

    template <class Enum>
    requires std::is_enum_v<Enum>
    void Put(Enum value) { WriteFixed(static_cast<uint32_t>(value), sizeof(uint32_t)); }

    template <class Item>
    void Put(const std::vector<Item>& items) {
        PutCount(items.size(), Wire::MaxCount);
        for (const Item& item : items) Put(item);
    }

    template <class Record>
    auto Put(const Record& record) -> decltype(record.Serialize(*this)) {
        record.Serialize(*this);
    }

    Bytes bytes;
};

}  // namespace brambleton
