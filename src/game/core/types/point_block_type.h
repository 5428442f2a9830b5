#pragma once

namespace brambleton {

/// What a point was awarded for. The names are written to preset files, the numbers to messages.
enum class PointBlockType { win, winDead, soloWin, first, trap, suicide, comeback, coin, second, third, fourth };

}  // namespace brambleton
