#pragma once

// The lobby's record as the source files of `GamesparksMatchmakingLobby` share it.

#include <memory>

#include "game/online/backend/answers/gs_data.h"
#include "game/online/backend/requests/bcgs_data.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/gamesparks_matchmaking_lobby.h"
#include "game/online/matchmaking/relay_constants.h"

namespace brambleton {

/// The full data as last received, and the owner's changes that wait to be sent. Both keep their keys in the order
/// they were first written.
struct GamesparksMatchmakingLobby::Data {
    std::shared_ptr<BCGSMap> full = std::make_shared<BCGSMap>();
    std::shared_ptr<BCGSMap> pending = std::make_shared<BCGSMap>();
};

namespace gamesparks_lobby {

inline std::shared_ptr<BCGSMap> CopyOf(const GSData& data) {
    return std::make_shared<BCGSMap>(*data.BaseData());
}

inline std::shared_ptr<AvailableRegion> FirstRegion() {
    return RelayConstants::availableRegions.empty() ? nullptr : RelayConstants::availableRegions.front();
}

}  // namespace gamesparks_lobby
}  // namespace brambleton
