/*
 * Shows one figure of one level: games, rounds, time or unlock. getValue() reads the level's
 * element from the matching array in the main user's save, and OnPointerClick() changes the unlock
 * or the number of games there before it reloads the text. A click on rounds or time changes
 * nothing and only refreshes.
 */
#include "game/saves/viewer/stat_reader_levels.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/system/containers.h"
#include "engine/system/log.h"
#include "game/saves/profile/save_file_data.h"

namespace brambleton {

REGISTER_COMPONENT(StatReaderLevels);

void StatReaderLevels::Describe(Fields& fields) {
    fields.Required("StatToTrack", StatToTrack);
    fields.Required("Level", Level);
    fields.Operation<&StatReaderLevels::ONClick>("ONClick");
}

std::string StatReaderLevels::getValue() const {
    const SaveFileData& save = Save();
    const int level = ToInt(Level);
    // Shared by the two integer arrays; a level past the end of one reads as 0.
    const auto countOf = [&](StatKey<StatCountArray> key) {
        const StatCountArray& stat = save.GetStat(key);
        return IsValidIndex(stat.values, level) ? stat.values[level] : 0;
    };
    switch (StatToTrack) {
        case StatType::Games: return std::to_string(countOf(Stats::LevelsPlayed));
        case StatType::Rounds: return std::to_string(countOf(Stats::TotalLevelRounds));
        case StatType::Time: {
            const StatFloatArray* stat = &save.GetStat(Stats::TotalLevelTime);
            const float seconds = stat && IsValidIndex(stat->values, level) ? stat->values[level] : 0;
            const int minutes = static_cast<int>(std::floor(seconds / 60));
            // Minutes are not carried into hours and fractions of a second are dropped: 125.7
            // seconds give 2 and 5, shown as "2:05", and 3725 seconds are shown as "62:05".
            const int rest = static_cast<int>(std::floor(seconds - 60.0f * minutes));
            return fmt::format("{}:{:02}", minutes, rest);
        }
        case StatType::Unlocked: return save.CheckStatBoolArray(Stats::LevelsUnlocked, level) ? "Y" : "N";
    }
    return "0";
}

void StatReaderLevels::OnPointerClick(Button button) {
    SaveFileData& save = Save();
    const int level = ToInt(Level);
    // A secondary click on an unlock matches none of the three conditions and goes straight to
    // Reload().
    if (StatToTrack == StatType::Unlocked && button == Button::Primary) {
        StatBoolArray& unlocked = save.GetStat(Stats::LevelsUnlocked);
        if (IsValidIndex(unlocked.values, level)) unlocked.Set(level, !unlocked.values[level]);
    }
    if (StatToTrack == StatType::Games && button == Button::Primary) save.IncrementStat(Stats::LevelsPlayed, level);
    if (StatToTrack == StatType::Games && button == Button::Secondary) save.DecrementStat(Stats::LevelsPlayed, level);
    Reload();
}

// Offered by name through Describe() and separate from OnPointerClick(): it writes a log line and
// leaves the save as it is.
void StatReaderLevels::ONClick() {
    Log::Info("CLICK");
}

}  // namespace brambleton
