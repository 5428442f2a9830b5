#include "game/saves/profile/save_file_data.h"

#include "engine/system/base64.h"
#include "engine/system/log.h"
#include "game/input/keyboard_input.h"
#include "game/platform/achievement_checker.h"
#include "game/saves/profile/stat_layout.h"
#include "game/saves/profile/xml_saver.h"

namespace brambleton {

namespace {

using Stat = SaveFileData::Stat;

constexpr LevelName StartingLevels[] = {LevelName::FARM, LevelName::ROOFTOPS, LevelName::BLANKLEVEL};
constexpr Animals StartingAnimals[] = {Animals::VUZUREZ, Animals::HORSE, Animals::SHEEP, Animals::RACCOON};

Stat MakeStat(const StatLayout& layout) {
    switch (layout.type) {
        case StatType::CountArray: return StatCountArray(layout.index.length);
        case StatType::Float: return StatFloat();
        case StatType::FloatArray: return StatFloatArray(layout.index.length);
        case StatType::Bool: return StatBool();
        case StatType::BoolArray: return StatBoolArray(layout.index.length);
        default: return StatCount();
    }
}

StatType TypeOf(const Stat& stat) {
    return std::visit([](const auto& kind) { return kind.type; }, stat);
}

/// Null, with an error line that begins with `operation`, for a wrong name or kind.
template <class Kind>
Kind* FindToChange(SaveFileData& save, std::string_view name, std::string_view operation) {
    Stat* stat = save.GetStat(name);
    Kind* found = std::get_if<Kind>(stat);
    if (!stat) {
        Log::Error("{} error: Could not find stat \"{}\"", operation, name);
    } else if (!found) {
        Log::Error("{} error: Cannot {} stat of type: {}", operation,
                   operation.starts_with("Increment") ? "increment" : "decrement", EnumName(TypeOf(*stat)));
    }
    return found;
}

void IncrementEntry(auto* array, int index, auto amount) {
    if (array && IsValidIndex(array->values, index)) array->Increment(index, amount);
}

bool CountsForAchievements(const StatBase& stat) {
    return stat.dirty || !AchievementChecker::PlatformWantsFreshStats;
}

}  // namespace

SaveFileData::SaveFileData() : DefaultKeys(KeyboardInput::DefaultKeys), DefaultAltKeys(KeyboardInput::DefaultAltKeys) {
    // This row is stored, but never applied: going back shares the keys of giving up.
    SetKeyBinding(InputKey::Back, KeyCode::Backspace);
    SetAltKeyBinding(InputKey::Back, KeyCode::None);

    auto addGroup = [&](const StatGroup& group) {
        for (const StatLayout& layout : group.stats) {
            if (!stats.emplace(layout.name, MakeStat(layout)).second) Log::Error("Stat not added: {}", layout.name);
        }
    };
    std::ranges::for_each(StatGroups(), addGroup);
    addGroup(UnlockGroup());
    ResetStats();
}

Stat* SaveFileData::GetStat(std::string_view name) {
    auto found = stats.find(name);
    return found == stats.end() ? nullptr : &found->second;
}

Stat* SaveFileData::FindOfType(std::string_view name, StatType type) {
    Stat* stat = GetStat(name);
    if (!stat || TypeOf(*stat) == type) return stat;
    Log::Error("WARNING: Could not cast stat \"{}\" to Stat{}", name, EnumName(type));
    return nullptr;
}

void SaveFileData::IncrementStat(std::string_view name) {
    if (auto* stat = FindToChange<StatCount>(*this, name, "IncrementStat (name)")) stat->Increment(1);
}

void SaveFileData::DecrementStat(std::string_view name) {
    if (auto* stat = FindToChange<StatCount>(*this, name, "DecrementStat (name)")) stat->Increment(-1);
}

void SaveFileData::IncrementStat(std::string_view name, int arrayIndex) {
    IncrementEntry(FindToChange<StatCountArray>(*this, name, "IncrementStat (name, arrayIndex)"), arrayIndex, 1);
}

void SaveFileData::DecrementStat(std::string_view name, int arrayIndex) {
    IncrementEntry(FindToChange<StatCountArray>(*this, name, "DecrementStat (name, arrayIndex)"), arrayIndex, -1);
}

void SaveFileData::IncrementStat(std::string_view name, float incrementValue) {
    auto* stat = FindToChange<StatFloat>(*this, name, "IncrementStat (name, incrementValue)");
    if (stat) stat->Increment(incrementValue);
}

void SaveFileData::IncrementStat(std::string_view name, int arrayIndex, float incrementValue) {
    auto* array = FindToChange<StatFloatArray>(*this, name, "IncrementStat (name, arrayIndex, incrementValue)");
    IncrementEntry(array, arrayIndex, incrementValue);
}

bool SaveFileData::CheckStatCountGoalReached(std::string_view name, int threshold) const {
    const auto* stat = GetStat<StatCount>(name);
    if (!stat) Log::Error("ERROR: Could not find StatCount called {}", name);
    return stat && stat->count >= threshold && CountsForAchievements(*stat);
}

bool SaveFileData::CheckStatBoolArray(std::string_view name, int index) const {
    const auto* stat = GetStat<StatBoolArray>(name);
    if (!stat) Log::Error("ERROR: Could not find StatBoolArray called {}", name);
    return stat && IsValidIndex(stat->values, index) && stat->values[index] && CountsForAchievements(*stat);
}

void SaveFileData::ResetStats() {
    for (auto& [name, stat] : stats) std::visit([](auto& kind) { kind.Reset(); }, stat);
    for (LevelName level : StartingLevels) GetStat<StatBoolArray>("LevelsUnlocked")->values[ToInt(level)] = true;
    for (Animals animal : StartingAnimals) GetStat<StatBoolArray>("CharactersUnlocked")->values[ToInt(animal)] = true;
}

void SaveFileData::ClearAllDirtyFlags() {
    for (auto& [name, stat] : stats) std::visit([](StatBase& kind) { kind.dirty = false; }, stat);
}

Bytes SaveFileData::GetSaveFileBytes() const {
    std::string encoded = Base64::Encode(XMLSaver::GetSaveText(*this));
    return {encoded.begin(), encoded.end()};
}

void SaveFileData::LoadFromBytes(std::span<const uint8_t> bytes) {
    Bytes xml = Base64::Decode(std::string(bytes.begin(), bytes.end()));
    try {
        XMLSaver::Load(std::string(xml.begin(), xml.end()), *this);
    } catch (const std::exception& failure) {
        Log::Error("Exception while loading save file: {}", failure.what());
        throw std::runtime_error("Error loading file from passed bytes");
    }
    Log::Warning("Save file loaded!");
}

}  // namespace brambleton
