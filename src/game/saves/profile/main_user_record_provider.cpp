#include "game/online/matchmaking/main_user_record.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {
namespace {

/// Matchmaking scores a lobby by the host's progress and a searcher's skill, both kept in the main user's profile.
class ProfileMainUserRecord final : public MainUserRecord {
public:
    std::vector<bool> LevelsUnlocked() override { return Save().GetStat(Stats::LevelsUnlocked).values; }
    std::vector<bool> CharactersUnlocked() override { return Save().GetStat(Stats::CharactersUnlocked).values; }

    std::optional<Rating> Skill() override {
        if (StatTracker::Instance().MainUserSaveStatus() == StatTracker::SaveFileStatus::NONE) return std::nullopt;
        const SaveFileData& save = Save();
        return Rating{save.SkillMean, save.SkillStdDev};
    }

private:
    static SaveFileData& Save() { return StatTracker::Instance().GetSaveFileDataForMainUser(); }
};

ProfileMainUserRecord record;
[[maybe_unused]] const bool installed = (MainUserRecord::Install(record), true);

}  // namespace
}  // namespace brambleton
