#pragma once

namespace brambleton {

/// The way the doomsday lava advances.
enum class LavaDirection { Up, Down, Left, Right };

}  // namespace brambleton
