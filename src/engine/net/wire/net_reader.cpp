/*
 * Turns received bytes back into values by consuming a view from the front. Each typed read comes
 * down to `ReadRaw`, which checks the length, so running out of bytes throws there. Nothing in the
 * bytes names a field or its type, so values must be read in the order in which `NetWriter` wrote
 * them.
 */
#include "engine/net/wire/net_reader.h"

#include <fmt/format.h>

#include <bit>

#include "engine/net/net.h"

namespace brambleton {

ByteSpan NetReader::ReadRaw(size_t size) {
    if (size > rest.size()) throw WireError("it ends before its fields do");
    const ByteSpan raw = rest.first(size);
    rest = rest.subspan(size);
    return raw;
}

uint64_t NetReader::ReadFixed(size_t size) {
    const ByteSpan raw = ReadRaw(size);
    uint64_t value = 0;
    for (size_t index = 0; index < size; ++index) value |= uint64_t{raw[index]} << (8 * index);
    return value;
}

void NetReader::ExpectEnd() const {
    if (!AtEnd()) throw WireError(fmt::format("{} bytes follow its last field", rest.size()));
}

uint64_t NetReader::GetPacked(size_t maxSize) {
    const uint64_t first = ReadFixed(1);
    if (first <= Wire::PackedOneByteMax) return first;
    if (first < Wire::PackedThreeByteMark) {
        // A first byte of 241 to 248 carries the high part: 243 and then 248 give 240 + 256 * 2 +
        // 248 = 1000.
        return Wire::PackedOneByteMax + 256 * (first - Wire::PackedOneByteMax - 1) + ReadFixed(1);
    }
    if (first == Wire::PackedThreeByteMark) {
        // Read in a statement of its own, because the operands of a sum may be evaluated in either
        // order.
        const uint64_t high = ReadFixed(1);
        return Wire::PackedTwoByteMax + 1 + 256 * high + ReadFixed(1);
    }
    return ReadFixed(std::min<size_t>(first - Wire::PackedThreeByteMark + 2, maxSize));
}

size_t NetReader::GetCount(size_t limit) {
    const size_t count = ReadFixed(sizeof(uint16_t));
    // Refuses a count above the bytes left before a list starts to grow: 5 items with 3 bytes left
    // throws here.
    if (count > std::min(limit, rest.size())) throw WireError(fmt::format("a count of {} is too great", count));
    return count;
}

float NetReader::GetFinite() {
    const float value = Next<float>();
    if (!std::isfinite(value)) throw WireError("a coordinate is not finite");
    return value;
}

void NetReader::Get(float& value) {
    value = std::bit_cast<float>(static_cast<uint32_t>(ReadFixed(sizeof value)));
}

void NetReader::Get(double& value) {
    value = std::bit_cast<double>(ReadFixed(sizeof value));
}

void NetReader::Get(std::string& text) {
    const ByteSpan raw = ReadRaw(GetCount(Wire::MaxStringBytes));
    text.assign(raw.begin(), raw.end());
}

void NetReader::Get(Vec2& vector) {
    vector = {GetFinite(), GetFinite()};
}

void NetReader::Get(Vec3& vector) {
    vector = {GetFinite(), GetFinite(), GetFinite()};
}

void NetReader::Get(Quat& rotation) {
    // The axis comes first on the wire and `w` last. Reading it inside the call would leave that
    // order to the compiler.
    const Vec3 axis = Next<Vec3>();
    rotation = Quat(GetFinite(), axis);
}

void NetReader::Get(Color& color) {
    Read(color.r, color.g, color.b, color.a);
}

void NetReader::Get(Object*& object) {
    object = Net::FindObject(Next<NetId>());
}

}  // namespace brambleton
