#pragma once

#include "game/online/matchmaking/relay_matchmaker.h"

namespace brambleton {

/// The matchmaker of a console whose platform keeps the lobbies itself: a new lobby is a placeholder record, entered
/// at once as host and as joiner, with no back end. This build never makes one.
class XboxMatchmaker : public RelayMatchmaker {
public:
    void CreateLobby() override;
};

}  // namespace brambleton
