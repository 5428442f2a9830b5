#include "game/saves/viewer/stat_counters.h"

#include "engine/system/enum_names.h"
#include "engine/system/math.h"
#include "game/saves/profile/save_file_data.h"

namespace brambleton {

REGISTER_COMPONENT(StatReaderCheater);
REGISTER_COMPONENT(StatReaderDeaths);
REGISTER_COMPONENT(StatReaderGamesPlayed);
REGISTER_COMPONENT(StatReaderPiecesPlaced);
REGISTER_COMPONENT(StatReaderPoints);
REGISTER_COMPONENT(StatReaderPlayerActions);

std::string StatReaderCheater::getValue() const {
    return Save().IsCheater() ? "Y" : "N";
}

void StatReaderCheater::OnPointerClick(Button) {
    StatBool& cheater = *Save().GetStat<StatBool>("Cheater");
    cheater.Set(!cheater.value);
    Reload();
}

void StatReaderDeaths::Describe(Fields& fields) {
    fields.Required("StatToRead", StatToRead);
}

std::string StatReaderDeaths::getValue() const {
    return CountOf(EnumName(StatToRead));
}

void StatReaderGamesPlayed::Describe(Fields& fields) {
    fields.Required("StatToRead", StatToRead);
}

std::string StatReaderGamesPlayed::getValue() const {
    return CountOf(EnumName(StatToRead));
}

// The count has no lower bound: a secondary click on 0 gives -1.
void StatReaderGamesPlayed::OnPointerClick(Button button) {
    if (button == Button::Primary) Save().IncrementStat(EnumName(StatToRead));
    if (button == Button::Secondary) Save().DecrementStat(EnumName(StatToRead));
    Reload();
}

void StatReaderPiecesPlaced::Describe(Fields& fields) {
    fields.Required("StatToRead", StatToRead);
}

std::string StatReaderPiecesPlaced::getValue() const {
    return CountOf(EnumName(StatToRead));
}

void StatReaderPoints::Describe(Fields& fields) {
    fields.Required("StatToTrack", StatToTrack);
}

std::string StatReaderPoints::getValue() const {
    return CountOf(EnumName(StatToTrack));
}

void StatReaderPlayerActions::Describe(Fields& fields) {
    fields.Required("StatToTrack", StatToTrack);
}

std::string StatReaderPlayerActions::getValue() const {
    const std::string name = EnumName(StatToTrack);
    if (StatToTrack < StatTypes::DistanceRun) return CountOf(name);
    const StatFloat* distance = Save().GetStat<StatFloat>(name);
    return std::to_string(distance ? RoundToInt(distance->value) : 0);
}

}  // namespace brambleton
