#pragma once

namespace brambleton {

/// `NONE` is no kick: the player was lost, or should not be there.
enum class KickReasons { HOST, VOTE, AFK, NONE };

}  // namespace brambleton
