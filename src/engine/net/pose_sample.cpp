#include "engine/net/pose_sample.h"

#include "engine/net/wire/net_reader.h"
#include "engine/net/wire/net_writer.h"

namespace brambleton {
namespace {

constexpr uint8_t HasRotation = 1;
constexpr uint8_t HasScale = 2;
constexpr uint8_t HasVelocity = 4;

constexpr float MaxMagnitude = 1e6f;

bool IsPlausible(const PoseSample& sample) {
    return std::isfinite(sample.time) && glm::length(sample.position) < MaxMagnitude &&
           glm::length(sample.scale) < MaxMagnitude && glm::length(sample.velocity) < MaxMagnitude &&
           std::abs(glm::length(sample.rotation) - 1) < 0.01f;
}

}  // namespace

bool PoseSample::HasSamePose(const PoseSample& other) const {
    return position == other.position && rotation == other.rotation && scale == other.scale &&
           velocity == other.velocity;
}

void PoseSample::Serialize(NetWriter& writer) const {
    const uint8_t parts = (rotation != NoRotation ? HasRotation : 0) | (scale != Vec3(1) ? HasScale : 0) |
                          (velocity != Vec2(0) ? HasVelocity : 0);
    writer.Write(sender, time, teleports, position, parts);
    if (parts & HasRotation) writer.Write(rotation);
    if (parts & HasScale) writer.Write(scale);
    if (parts & HasVelocity) writer.Write(velocity);
}

void PoseSample::Deserialize(NetReader& reader) {
    uint8_t parts = 0;
    reader.Read(sender, time, teleports, position, parts);
    if (parts & HasRotation) reader.Read(rotation);
    if (parts & HasScale) reader.Read(scale);
    if (parts & HasVelocity) reader.Read(velocity);
    if (!IsPlausible(*this)) throw WireError("it holds an impossible pose");
}

}  // namespace brambleton
