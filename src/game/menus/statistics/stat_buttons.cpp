#include "game/menus/statistics/stat_buttons.h"

#include <numeric>

#include "engine/ui/label.h"
#include "game/character/character.h"
#include "game/core/level_title.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {
namespace {

template <class Kind>
const Kind& StatOf(std::string_view name) {
    const Kind* stat = StatTracker::Instance().GetSaveFileDataForMainUser().GetStat<Kind>(name);
    if (!stat) throw std::runtime_error(fmt::format("there is no statistic {}", name));
    return *stat;
}

int CountOf(std::string_view name) {
    return StatOf<StatCount>(name).count;
}

std::string CountText(std::string_view name) {
    return std::to_string(CountOf(name));
}

std::string EntryText(std::string_view name, int index) {
    return std::to_string(StatOf<StatCountArray>(name).values.at(index));
}

std::string SumText(std::string_view name) {
    const auto& values = StatOf<StatCountArray>(name).values;
    return std::to_string(std::accumulate(values.begin(), values.end(), int64_t{0}));
}

std::string HoursAndMinutes(float seconds) {
    const auto minutes = static_cast<int64_t>(std::fmin(std::fmax(seconds, 0.0f), 1e12f) / 60);
    return fmt::format("{:02}:{:02}", minutes / 60, minutes % 60);
}

std::string ShareOfGames(std::string_view name) {
    const int games = CountOf("GamesPlayed");
    return games < 1 ? "0%" : fmt::format("{:.1f}%", 100.0 * CountOf(name) / games);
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
    for (Label* column : columns) column->SetEnabled(show);
}

void StatRow::Write(std::initializer_list<std::string> figures) {
    for (size_t i = 0; i < figures.size(); ++i) columns.at(i)->SetText(figures.begin()[i]);
}

void PickableCharacterStatButton::Describe(Fields& fields) {
    StatRow::Describe(fields);
    fields.Optional("job", job);
    fields.Optional("AnimalName", AnimalName);
}

void PickableCharacterStatButton::Refresh() {
    if (job != CharacterStatButtonJobs::AnimalStat) return Write({Total()});
    const int animal = ToInt(AnimalName);
    Show(StatOf<StatBoolArray>("CharactersUnlocked").values.at(animal));
    buttonText->SetText(Character::GetLocalizedAnimal(AnimalName, false));
    Write({EntryText("CharacterWins", animal), EntryText("CharacterSuccess", animal),
           EntryText("CharacterDeaths", animal)});
}

std::string PickableCharacterStatButton::Total() const {
    using enum CharacterStatButtonJobs;
    switch (job) {
        case Jumps: return std::to_string(int64_t{CountOf("Jumps")} + CountOf("WallJumps"));
        case DistanceRun: return fmt::format("{:.2f}", StatOf<StatFloat>("DistanceRun").value);
        case TotalWins: return SumText("CharacterWins");
        case TotalSuccess: return SumText("CharacterSuccess");
        case TotalDeaths: return CountText("TotalDeaths");
        case PostMortemWins: return CountText("PostmortemVictories");
        case SoloPoints: return CountText("SoloPointsEarned");
        default: return CountText("ComebackPointsEarned");
    }
}

void PickableItemStatButton::Describe(Fields& fields) {
    StatRow::Describe(fields);
    fields.Required("statistic", statistic);
}

void PickableItemStatButton::Refresh() {
    Write({CountText(statistic)});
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
            Show(StatOf<StatBoolArray>("LevelsUnlocked").values.at(level));
            buttonText->SetText(LocalizedLevelName(levelName));
            return Write({EntryText("LevelsPlayed", level),
                          HoursAndMinutes(StatOf<StatFloatArray>("TotalLevelTime").values.at(level)),
                          EntryText("TotalLevelRounds", level)});
        case LevelStatButtonJobs::TotalStat:
            return Write({CountText("GamesPlayed"), HoursAndMinutes(StatOf<StatFloat>("TotalMatchTime").value),
                          CountText("TotalRounds")});
        case LevelStatButtonJobs::PartyPercentage: return Write({ShareOfGames("PartyModeGamesPlayed")});
        case LevelStatButtonJobs::CreativePercentage: return Write({ShareOfGames("CreativeModeGamesPlayed")});
    }
}

}  // namespace brambleton
