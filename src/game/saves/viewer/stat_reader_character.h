#pragma once

#include "game/core/types/animals.h"
#include "game/saves/viewer/pointer_clicks.h"
#include "game/saves/viewer/stat_reader.h"

namespace brambleton {

/// One figure of one animal. A click switches its unlock, or opens the choice of its outfits.
class StatReaderCharacter : public StatReader, public IPointerClickHandler {
public:
    enum class StatType { Wins, Goals, Deaths, Unlocked, Outfits };

    void Describe(Fields& fields) override;
    void OnPointerClick(Button) override { OnClick(); }
    void OnClick();

private:
    std::string getValue() const override;

    StatType StatToTrack = StatType::Wins;
    Animals Animal = Animals::VUZUREZ;
};

}  // namespace brambleton
