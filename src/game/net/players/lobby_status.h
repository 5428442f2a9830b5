#pragma once

namespace brambleton {

/// What a player is doing in the treehouse. From `CHARACTER` up it has an animal.
enum class LobbyStatus {
    INACTIVE,
    CURSOR,
    CHARACTER,
    READY,  ///< Stands at a portal and votes for it.
    COUCH,  ///< Sits on the couch and shares a controller.
};

}  // namespace brambleton
