/*
 * Turns the main user's saved statistics into the text of table rows. The helpers at the top read
 * a statistic by key and format it as a count, sum, time or percentage. Each row's `Refresh` picks
 * its figures by its job and passes them to `StatRow::Write`, which fills the columns from the
 * left. Rows for a single animal or level also hide themselves while their entry is locked.
 */
#include "game/menus/statistics/stat_buttons.h"

#include <numeric>

#include "engine/assets/counted_text.h"
#include "engine/ui/label.h"
#include "game/character/character.h"
#include "game/core/levels/level_title.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {
namespace {

template <class Kind>
const Kind& StatOf(StatKey<Kind> key) {
    return StatTracker::Instance().GetSaveFileDataForMainUser().GetStat(key);
}

int CountOf(StatKey<StatCount> key) {
    return StatOf(key).count;
}

std::string CountText(StatKey<StatCount> key) {
    return std::to_string(CountOf(key));
}

std::string EntryText(StatKey<StatCountArray> key, int index) {
    return std::to_string(StatOf(key).values.at(index));
}

std::string SumText(StatKey<StatCountArray> key) {
    const auto& values = StatOf(key).values;
    // The type of the start value is the type of the sum, so adding up many counts is done in 64
    // bits.
    return std::to_string(std::accumulate(values.begin(), values.end(), int64_t{0}));
}

std::string HoursAndMinutes(float seconds) {
    // Clamping comes before the cast because converting a float that is out of range to an integer
    // is undefined. `fmax` also turns NaN into 0. Leftover seconds are dropped: 3725 seconds are
    // 62 minutes, shown as "01:02".
    const auto minutes = static_cast<int64_t>(std::fmin(std::fmax(seconds, 0.0f), 1e12f) / 60);
    return fmt::format("{:02}:{:02}", minutes / 60, minutes % 60);
}

std::string ShareOfGames(StatKey<StatCount> key) {
    const int games = CountOf(Stats::GamesPlayed);
    // No games gives a fixed text and avoids dividing by zero. Otherwise the share is passed as a
    // fraction, so 5 of 20 games is 0.25.
    return games < 1 ? "0%" : Localization::FormatPercent(static_cast<double>(CountOf(key)) / games, 1);
}

}  // namespace

REGISTER_COMPONENT(PickableCharacterStatButton);
REGISTER_COMPONENT(PickableItemStatButton);
REGISTER_COMPONENT(PickableLevelStatButton);

void StatRow::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Required("columns", columns);
}

void StatRow::Show(bool show) {
    PickableButton::Show(show);
    // The columns are separate labels, so they have to be switched along with the button itself.
    for (Label* column : columns) column->SetEnabled(show);
}

void StatRow::Write(std::initializer_list<std::string> figures) {
    // `at` throws if there are more figures than columns. With fewer figures, the columns left
    // over keep their old text.
    for (size_t i = 0; i < figures.size(); ++i) columns.at(i)->SetText(figures.begin()[i]);
}

void PickableCharacterStatButton::Describe(Fields& fields) {
    StatRow::Describe(fields);
    fields.Optional("job", job);
    fields.Optional("AnimalName", AnimalName);
}

void PickableCharacterStatButton::Refresh() {
    // A total is never locked, so it returns before the unlock check and leaves the button's own
    // text alone.
    if (job != CharacterStatButtonJobs::AnimalStat) return Write({Total()});
    const int animal = ToInt(AnimalName);
    Show(StatOf(Stats::CharactersUnlocked).values.at(animal));
    buttonText->SetText(Character::GetLocalizedAnimal(AnimalName, false));
    Write({EntryText(Stats::CharacterWins, animal), EntryText(Stats::CharacterSuccess, animal),
           EntryText(Stats::CharacterDeaths, animal)});
}

std::string PickableCharacterStatButton::Total() const {
    using enum CharacterStatButtonJobs;
    switch (job) {
        // One operand is widened first, so the addition cannot overflow an int: 2,000,000,000 and
        // 1,000,000,000 give 3,000,000,000.
        case Jumps: return std::to_string(int64_t{CountOf(Stats::Jumps)} + CountOf(Stats::WallJumps));
        case DistanceRun: return Localization::FormatFixed(StatOf(Stats::DistanceRun).value, 2);
        case TotalWins: return SumText(Stats::CharacterWins);
        case TotalSuccess: return SumText(Stats::CharacterSuccess);
        // Deaths have a counter of their own here, while wins and goals are summed over the
        // animals.
        case TotalDeaths: return CountText(Stats::TotalDeaths);
        case PostMortemWins: return CountText(Stats::PostmortemVictories);
        case SoloPoints: return CountText(Stats::SoloPointsEarned);
        // This is `Comebackpoints`. `AnimalStat` does not get here, because `Refresh` handles it
        // first.
        default: return CountText(Stats::ComebackPointsEarned);
    }
}

void PickableItemStatButton::Describe(Fields& fields) {
    StatRow::Describe(fields);
    fields.Required("statistic", statistic);
}

void PickableItemStatButton::Refresh() {
    const StatCount* count = StatTracker::Instance().GetSaveFileDataForMainUser().FindCount(statistic);
    // A statistic with no count in the profile is shown as 0.
    Write({std::to_string(count ? count->count : 0)});
}

void PickableLevelStatButton::Describe(Fields& fields) {
    StatRow::Describe(fields);
    fields.Optional("job", job);
    fields.Optional("levelName", levelName);
}

void PickableLevelStatButton::Refresh() {
    const int level = ToInt(levelName);
    switch (job) {
        case LevelStatButtonJobs::LevelStat:
            // Only this job depends on an unlock; the other three leave the row's visibility as it
            // is.
            Show(StatOf(Stats::LevelsUnlocked).values.at(level));
            buttonText->SetText(LocalizedLevelName(levelName));
            return Write({EntryText(Stats::LevelsPlayed, level),
                          HoursAndMinutes(StatOf(Stats::TotalLevelTime).values.at(level)),
                          EntryText(Stats::TotalLevelRounds, level)});
        case LevelStatButtonJobs::TotalStat:
            return Write({CountText(Stats::GamesPlayed), HoursAndMinutes(StatOf(Stats::TotalMatchTime).value),
                          CountText(Stats::TotalRounds)});
        case LevelStatButtonJobs::PartyPercentage: return Write({ShareOfGames(Stats::PartyModeGamesPlayed)});
        case LevelStatButtonJobs::CreativePercentage: return Write({ShareOfGames(Stats::CreativeModeGamesPlayed)});
    }
}

}  // namespace brambleton
