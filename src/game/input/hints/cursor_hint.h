#pragma once

namespace brambleton {

/// The actions that the panel beside the placement cursor can name.
enum class CursorHint { Inventory, Switch, Copy, PickUp, Cancel, Rotate, ShiftRotate };

}  // namespace brambleton
