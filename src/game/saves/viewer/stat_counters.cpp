/*
 * Supplies the text for displays of single profile values, and the clicks that change two of them.
 * Each getValue() reads the main user's save through the StatReader base, mostly with CountOf() on
 * a statistic chosen in the fields. A click handler changes the save data first and calls Reload()
 * after it, since the text is only rebuilt there.
 */
#include "game/saves/viewer/stat_counters.h"

#include "engine/system/math/math.h"
#include "engine/system/text/enum_names.h"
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
    StatBool& cheater = Save().GetStat(Stats::Cheater);
    cheater.Set(!cheater.value);
    Reload();
}

void StatReaderDeaths::Describe(Fields& fields) {
    fields.Required("StatToRead", StatToRead);
}

std::string StatReaderDeaths::getValue() const {
    return CountOf(StatToRead);
}

void StatReaderGamesPlayed::Describe(Fields& fields) {
    fields.Required("StatToRead", StatToRead);
}

std::string StatReaderGamesPlayed::getValue() const {
    return CountOf(StatToRead);
}

// The count has no lower bound: a secondary click on 0 gives -1.
void StatReaderGamesPlayed::OnPointerClick(Button button) {
    // The pointer is null for a statistic that is not a plain count; the click then changes
    // nothing and just refreshes the text.
    if (StatCount* count = Save().FindCount(StatToRead)) count->Increment(button == Button::Primary ? 1 : -1);
    Reload();
}

void StatReaderPiecesPlaced::Describe(Fields& fields) {
    fields.Required("StatToRead", StatToRead);
}

std::string StatReaderPiecesPlaced::getValue() const {
    return CountOf(StatToRead);
}

void StatReaderPoints::Describe(Fields& fields) {
    fields.Required("StatToTrack", StatToTrack);
}

std::string StatReaderPoints::getValue() const {
    return CountOf(StatToTrack);
}

void StatReaderPlayerActions::Describe(Fields& fields) {
    fields.Required("StatToTrack", StatToTrack);
}

std::string StatReaderPlayerActions::getValue() const {
    // These two are held as StatFloat, for which CountOf() would give "0". They are rounded to a
    // whole number instead: 12.7 is shown as "13".
    if (StatToTrack == StatId::DistanceRun || StatToTrack == StatId::DistanceSlid) {
        // std::get throws if the variant holds another type, so a statistic added to the condition
        // above must be a StatFloat too.
        const auto& distance = std::get<StatFloat>(Save().GetStat(StatToTrack));
        return std::to_string(RoundToInt(distance.value));
    }
    return CountOf(StatToTrack);
}

}  // namespace brambleton
