#pragma once

#include <string>

#include "game/net/players/social_platform.h"

namespace brambleton {

/// The pop-up that offers what can be done about a player named in a list.
class UserInfoPopup {
public:
    /// One player as the back end knows them.
    struct UserInfo {
        std::string name;
        std::string platformID;
        std::string GSID;  ///< Their back-end id.
        SocialPlatform platform{};
        bool isAnonymous = false;
    };
};

}  // namespace brambleton
