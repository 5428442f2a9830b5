#pragma once

#include <cstdint>

#include "engine/system/math/math.h"

namespace brambleton {

class NetReader;
class NetWriter;

/// An object's pose at one moment of its owner's clock.
struct PoseSample {
    int sender = 0;         ///< The owner's connection id, which tells whose clock `time` is on.
    double time = 0;        ///< Seconds.
    uint8_t teleports = 0;  ///< Counts up with each; there is no way between samples that differ in it.
    Vec3 position;
    Quat rotation = NoRotation;
    Vec3 scale{1};
    Vec2 velocity;

    bool HasSamePose(const PoseSample& other) const;

    /// What is at its default takes no room. Reading refuses values that no object could have.
    void Serialize(NetWriter& writer) const;
    void Deserialize(NetReader& reader);
};

}  // namespace brambleton
