#pragma once

namespace brambleton {

// clang-format off
/// What a press means, whatever the device. Saves store these numbers.
enum class InputKey {
    Up, Down, Left, Right, OrthoUp, OrthoDown, OrthoLeft, OrthoRight,
    Jump, Suicide, ChangeMode, Sprint, Inventory, Zoom, LeftTrigger, RightTrigger, RotateLeft, RotateRight,
    Start, Pause, Scoreboard, Accept, Back, NoKey,
    Up2, Down2, Left2, Right2, OrthoUp2, OrthoDown2, OrthoLeft2, OrthoRight2,
    VectorChanged, Chat, Esc, DpadUp, DpadDown, DpadLeft, DpadRight,
};
// clang-format on

inline constexpr int InputKeyCount = static_cast<int>(InputKey::DpadRight) + 1;

}  // namespace brambleton
