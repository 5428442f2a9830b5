#include "game/core/util/quarter_turn.h"

#include <cmath>

#include "engine/system/math/math.h"

namespace brambleton {
namespace {

constexpr float QuarterTurn = 90;  ///< Degrees.

/// How far, in degrees, an angle read back from a rotation may stray from the one that was set.
constexpr float AngleNoise = 0.001f;

}  // namespace

float SnapToQuarterTurn(float degrees) {
    const float quarters = degrees / QuarterTurn;
    const float half = std::floor(quarters) + 0.5f;
    return Round(std::abs(quarters - half) * QuarterTurn < AngleNoise ? half : quarters) * QuarterTurn;
}

}  // namespace brambleton
