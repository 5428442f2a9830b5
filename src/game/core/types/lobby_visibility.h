#pragma once

namespace brambleton {

/// Who can find and join an online lobby.
enum class LobbyVisibility { PUBLIC, FRIENDS, PRIVATE, INVISIBLE };

}  // namespace brambleton
