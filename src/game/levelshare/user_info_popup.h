#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/system/pending.h"
#include "game/core/types/social_platform.h"

namespace brambleton {

class UndergroundComputer;

/// The pop-up that offers what can be done about a player named in a list. Whoever opens it makes it from its
/// template, then shows it.
class UserInfoPopup : public Component {
public:
    /// One player as the back end knows them.
    struct UserInfo {
        std::string name;
        std::string platformID;
        std::string GSID;  ///< Their back-end id.
        SocialPlatform platform{};
        bool isAnonymous = false;
    };

    /// Fills it with the rows for `users`. The computer is the level browser that opened it, or null.
    void Show(const std::vector<UserInfo>& /*users*/, UndergroundComputer* /*undergroundComputer*/) { Pending(); }
};

}  // namespace brambleton
