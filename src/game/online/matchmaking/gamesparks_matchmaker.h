#pragma once

#include <string>

#include "engine/system/pending.h"
#include "game/core/types/social_platform.h"

namespace brambleton {

/// The matchmaker that keeps lobby records on the back end.
class GamesparksMatchmaker {
public:
    /// The platform text that lobby records and searches carry.
    static std::string GetLobbyPlatformString(SocialPlatform /*platform*/) {
        Pending();
        return "ANDROID";
    }
};

}  // namespace brambleton
