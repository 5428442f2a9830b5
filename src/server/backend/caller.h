#pragma once

#include <cstdint>
#include <string>

namespace brambleton::server {

/// The signed-in user behind a request, as the session says.
struct Caller {
    /// Above this a user is a moderator.
    static constexpr long long ModeratorAbove = 9;

    std::string userId;
    std::string displayName;
    long long permissionLevel = 0;

    bool IsModerator() const { return permissionLevel > ModeratorAbove; }
};

}  // namespace brambleton::server
