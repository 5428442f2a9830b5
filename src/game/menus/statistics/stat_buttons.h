#pragma once

#include "game/core/levels/level_name.h"
#include "game/core/types/animals.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/saves/profile/stat_id.h"

namespace brambleton {

/// A row of the statistics: it shows figures of the main user's profile, and follows them.
class StatRow : public PickableButton {
public:
    void Describe(Fields& fields) override;

protected:
    void Show(bool show) override;
    void Write(std::initializer_list<std::string> figures);

    std::vector<Ref<Label>> columns;  ///< Beside its own text.
};

/// An animal's wins, goals and deaths, once it is unlocked; or one figure of all animals together.
class PickableCharacterStatButton : public StatRow {
public:
    enum class CharacterStatButtonJobs {
        AnimalStat,
        Jumps,
        DistanceRun,
        TotalWins,
        TotalSuccess,
        TotalDeaths,
        PostMortemWins,
        SoloPoints,
        Comebackpoints,
    };

    void Describe(Fields& fields) override;

private:
    void Refresh() override;
    std::string Total() const;

    CharacterStatButtonJobs job = CharacterStatButtonJobs::AnimalStat;
    Animals AnimalName = Animals::NONE;
};

/// One count that concerns pieces.
class PickableItemStatButton : public StatRow {
public:
    void Describe(Fields& fields) override;

private:
    void Refresh() override;

    StatId statistic = StatId::None;
};

/// The games, time and rounds played in a level, once it is unlocked, or in all; or the share of a mode.
class PickableLevelStatButton : public StatRow {
public:
    enum class LevelStatButtonJobs { LevelStat, TotalStat, PartyPercentage, CreativePercentage };

    void Describe(Fields& fields) override;

private:
    void Refresh() override;

    LevelStatButtonJobs job = LevelStatButtonJobs::LevelStat;
    LevelName levelName{};
};

}  // namespace brambleton
