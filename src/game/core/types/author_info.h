#pragma once

#include <string>

#include "game/core/types/social_platform.h"

namespace brambleton {

/// Who made a custom level.
struct AuthorInfo {
    std::string GSID;  ///< The back end's player id.
    std::string displayName;
    std::string platformID;
    SocialPlatform platform{};
};

}  // namespace brambleton
