#pragma once

namespace brambleton {

/// What a custom level is made for. The numbers travel in messages.
enum class LevelTypes { Versus, Challenge, Any };

}  // namespace brambleton
