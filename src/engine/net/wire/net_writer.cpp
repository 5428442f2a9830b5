/*
 * Appends values to a growing buffer in the form that `NetReader` takes apart. Whole numbers wider
 * than a byte are packed, so that small ones stay short, while strings and lists get a checked
 * count in front. A change to the order or width of a write here needs the same change in the
 * reader.
 */
#include "engine/net/wire/net_writer.h"

#include <bit>

#include "engine/net/net.h"
#include "engine/system/log.h"

namespace brambleton {

void NetWriter::WriteFixed(uint64_t value, size_t size) {
    for (size_t index = 0; index < size; ++index) bytes.push_back(static_cast<uint8_t>(value >> (8 * index)));
}

void NetWriter::WriteRaw(ByteSpan raw) {
    bytes.insert(bytes.end(), raw.begin(), raw.end());
}

void NetWriter::Put(uint64_t value) {
    if (value <= Wire::PackedOneByteMax) {
        WriteFixed(value, 1);
    } else if (value <= Wire::PackedTwoByteMax) {
        // 1000 leaves 760, which is 2 * 256 + 248, so the bytes are 243 and 248.
        const uint64_t rest = value - Wire::PackedOneByteMax;
        WriteFixed(Wire::PackedOneByteMax + 1 + (rest >> 8), 1);
        WriteFixed(rest, 1);
    } else if (value <= Wire::PackedThreeByteMax) {
        const uint64_t rest = value - (Wire::PackedTwoByteMax + 1);
        WriteFixed(Wire::PackedThreeByteMark, 1);
        WriteFixed(rest >> 8, 1);
        WriteFixed(rest, 1);
    } else {
        // The fewest whole bytes that hold the value: 70000 needs 17 bits, so three bytes follow a
        // first byte of 250.
        const size_t size = (std::bit_width(value) + 7) / 8;
        WriteFixed(Wire::PackedThreeByteMark + size - 2, 1);
        WriteFixed(value, size);
    }
}

void NetWriter::Put(float value) {
    WriteFixed(std::bit_cast<uint32_t>(value), sizeof value);
}

void NetWriter::Put(double value) {
    WriteFixed(std::bit_cast<uint64_t>(value), sizeof value);
}

void NetWriter::Put(std::string_view text) {
    PutCount(text.size(), Wire::MaxStringBytes);
    bytes.insert(bytes.end(), text.begin(), text.end());
}

void NetWriter::Put(Vec2 vector) {
    Write(vector.x, vector.y);
}

void NetWriter::Put(Vec3 vector) {
    Write(vector.x, vector.y, vector.z);
}

void NetWriter::Put(Quat rotation) {
    Write(rotation.x, rotation.y, rotation.z, rotation.w);
}

void NetWriter::Put(Color color) {
    Write(color.r, color.g, color.b, color.a);
}

void NetWriter::Put(const Object* object) {
    const NetId id = Net::IdOf(object);
    if (object && id == 0) Log::Warning("An object that is not spawned was sent as none");
    Put(id);
}

void NetWriter::PutCount(size_t count, size_t limit) {
    // Both limits in use fit 16 bits, so the count is not cut short. Checking before writing means
    // that a string or list that is too long adds no bytes of its own.
    if (count > limit) throw WireError(fmt::format("a length of {} is over the limit of {}", count, limit));
    WriteFixed(count, sizeof(uint16_t));
}

}  // namespace brambleton
