#pragma once

#include "game/core/levels/level_name.h"
#include "game/saves/viewer/pointer_clicks.h"
#include "game/saves/viewer/stat_reader.h"

namespace brambleton {

/// One figure of one level. The primary button switches its unlock or adds a game; the secondary takes a game away.
class StatReaderLevels : public StatReader, public IPointerClickHandler {
public:
    enum class StatType { Games, Rounds, Time, Unlocked };

    void Describe(Fields& fields) override;
    void OnPointerClick(Button button) override;
    void ONClick();

private:
    std::string getValue() const override;

    StatType StatToTrack = StatType::Games;
    LevelName Level = LevelName::FARM;
};

}  // namespace brambleton
