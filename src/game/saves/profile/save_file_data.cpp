/*
 * Builds the statistics from the layout table, changes and queries them, and turns the whole
 * profile into bytes and back. The constructor makes one variant for each layout row, and later
 * access goes by the number of the `StatId`, so the order of the rows matters. Resetting also
 * grants the starting unlocks, which is why construction ends with it.
 */
#include "game/saves/profile/save_file_data.h"

#include "engine/system/codecs/base64.h"
#include "engine/system/log.h"
#include "game/core/levels/level_table.h"
#include "game/input/keyboard_input.h"
#include "game/saves/achievements/achievement_checker.h"
#include "game/saves/profile/stat_layout.h"
#include "game/saves/profile/xml_saver.h"

namespace brambleton {

namespace {

using Stat = SaveFileData::Stat;

constexpr Animals StartingAnimals[] = {Animals::VUZUREZ, Animals::HORSE, Animals::SHEEP, Animals::RACCOON};

// The kind made here must match the `StatKey` used later, because the typed `GetStat` throws on
// another alternative. A type without a case of its own becomes a plain count.
Stat MakeStat(const StatLayout& layout) {
    switch (layout.type) {
        case StatType::CountArray: return StatCountArray(layout.index.length());
        case StatType::Float: return StatFloat();
        case StatType::FloatArray: return StatFloatArray(layout.index.length());
        case StatType::Bool: return StatBool();
        case StatType::BoolArray: return StatBoolArray(layout.index.length());
        default: return StatCount();
    }
}

StatType TypeOf(const Stat& stat) {
    return std::visit([](const auto& kind) { return kind.type; }, stat);
}

// Decrementing comes through here too, with an amount of -1.
void IncrementEntry(auto& array, int index, auto amount) {
    if (IsValidIndex(array.values, index)) array.Increment(index, amount);
}

// Where the platform wants fresh statistics, one whose dirty flag is clear does not count, however
// high its value; elsewhere the flag plays no part.
bool CountsForAchievements(const StatBase& stat) {
    return stat.dirty || !AchievementChecker::PlatformWantsFreshStats;
}

}  // namespace

SaveFileData::SaveFileData() : DefaultKeys(KeyboardInput::DefaultKeys), DefaultAltKeys(KeyboardInput::DefaultAltKeys) {
    // This row is stored, but never applied: going back shares the keys of giving up.
    SetKeyBinding(InputKey::Back, KeyCode::Backspace);
    // Setting a binding changes an existing row and adds none, so both default tables must already
    // have one for `Back`.
    SetAltKeyBinding(InputKey::Back, KeyCode::None);

    // A statistic is found by its position, so `StatLayouts()` must list the rows in the order of
    // the `StatId` numbers.
    stats.reserve(StatIdCount);
    for (const StatLayout& layout : StatLayouts()) stats.push_back(MakeStat(layout));
    ResetStats();
}

Stat& SaveFileData::GetStat(StatId id) {
    if (id == StatId::None) throw std::out_of_range("StatId::None is no statistic");
    // A number past the end throws `std::out_of_range` as well.
    return stats.at(ToInt(id));
}

StatCount* SaveFileData::FindCount(StatId id) {
    if (id == StatId::None) {
        Log::Error("There is no statistic to count");
        return nullptr;
    }
    Stat& stat = GetStat(id);
    // `get_if` gives null for another kind, where `std::get` would throw, so a wrong choice in
    // content costs an error line and no exception.
    StatCount* count = std::get_if<StatCount>(&stat);
    if (!count) Log::Error("The statistic {} is no count but a {}", EnumName(id), EnumName(TypeOf(stat)));
    return count;
}

void SaveFileData::IncrementStat(StatKey<StatCountArray> key, int arrayIndex) {
    IncrementEntry(GetStat(key), arrayIndex, 1);
}

void SaveFileData::DecrementStat(StatKey<StatCountArray> key, int arrayIndex) {
    IncrementEntry(GetStat(key), arrayIndex, -1);
}

void SaveFileData::IncrementStat(StatKey<StatFloatArray> key, int arrayIndex, float incrementValue) {
    IncrementEntry(GetStat(key), arrayIndex, incrementValue);
}

void SaveFileData::IncrementStat(StatId id) {
    if (StatCount* count = FindCount(id)) count->Increment(1);
}

bool SaveFileData::CheckStatCountGoalReached(StatKey<StatCount> key, int threshold) const {
    const StatCount& stat = GetStat(key);
    // The threshold itself is enough: a count of 10 reaches a goal of 10.
    return stat.count >= threshold && CountsForAchievements(stat);
}

bool SaveFileData::CheckStatBoolArray(StatKey<StatBoolArray> key, int index) const {
    const StatBoolArray& stat = GetStat(key);
    return IsValidIndex(stat.values, index) && stat.values[index] && CountsForAchievements(stat);
}

int SaveFileData::numLevels() {
    return BuiltInLevelCount();
}

void SaveFileData::ResetStats() {
    // The reset comes before the unlocks below, which it would otherwise wipe out. Those are
    // written without a range check, so each level value and animal number must lie within its
    // array.
    for (Stat& stat : stats) std::visit([](auto& kind) { kind.Reset(); }, stat);
    for (const LevelEntry& level : BuiltInLevels()) {
        if (level.unlockStage == 0) GetStat(Stats::LevelsUnlocked).values[level.value] = true;
    }
    for (Animals animal : StartingAnimals) GetStat(Stats::CharactersUnlocked).values[ToInt(animal)] = true;
}

void SaveFileData::ClearAllDirtyFlags() {
    // Taking the common base lets one lambda serve all the kinds.
    for (Stat& stat : stats) std::visit([](StatBase& kind) { kind.dirty = false; }, stat);
}

Bytes SaveFileData::GetSaveFileBytes() const {
    std::string encoded = Base64::Encode(XMLSaver::GetSaveText(*this));
    return {encoded.begin(), encoded.end()};
}

// Reads straight into this object, so values read before a failure can remain. Unlike
// `ProfileFile`, it makes no second try with the current culture.
void SaveFileData::LoadFromBytes(std::span<const uint8_t> bytes) {
    Bytes xml = Base64::Decode(std::string(bytes.begin(), bytes.end()));
    try {
        XMLSaver::Load(std::string(xml.begin(), xml.end()), *this);
    } catch (const std::exception& failure) {
        Log::Error("Exception while loading save file: {}", failure.what());
        // The cause is in the log line above; the caller gets this fixed text.
        throw std::runtime_error("Error loading file from passed bytes");
    }
    Log::Warning("Save file loaded!");
}

}  // namespace brambleton
