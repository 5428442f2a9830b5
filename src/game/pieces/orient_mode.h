#pragma once

namespace brambleton {

/// What the cursor's turn buttons do to a piece.
enum class OrientMode { ROTATE, FLIPX, FLIPY, NONE, FLIPXANDY };

}  // namespace brambleton
