#pragma once

namespace brambleton {

/// The numbers travel in messages, presets and snapshots.
enum class GameMode { FREEPLAY, CREATIVE, PARTY, CHALLENGE };

}  // namespace brambleton
