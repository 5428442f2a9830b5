/*
 * Gives a sense of turning, or none, which is zero.
 */
#pragma once

namespace brambleton {

enum class RotationDirections { None, Clockwise, CounterClockwise };

}  // namespace brambleton
