#pragma once

#include <functional>
#include <string>

namespace brambleton {

/// Keeps the achievements of the player who is signed in.
class AchievementService {
public:
    virtual ~AchievementService() = default;

    /// Unlocking one again is harmless, and succeeds.
    virtual void Unlock(const std::string& id, std::function<void(bool unlocked)> answer) = 0;
};

}  // namespace brambleton
