#pragma once

#include <optional>

#include "game/platform/store/achievement_service.h"

namespace brambleton {

/// Records achievements in the data folder, one id to a line.
class LocalAchievements : public AchievementService {
public:
    void Unlock(const std::string& id, std::function<void(bool unlocked)> answer) override;

private:
    void Record(const std::string& id);

    std::optional<std::string> recorded;  ///< The file's text, once read.
};

}  // namespace brambleton
