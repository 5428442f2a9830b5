#pragma once

namespace brambleton {

/// The nearest multiple of a quarter turn, in degrees, a half going to the even one. An angle read back from a
/// rotation strays a hair from the one that was set, so 45 may come back as 45.0000038; within a thousandth of a
/// degree of a half, the angle counts as that half, and the hair does not decide which way a piece falls.
float SnapToQuarterTurn(float degrees);

}  // namespace brambleton
