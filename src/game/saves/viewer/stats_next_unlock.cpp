#include "game/saves/viewer/stats_next_unlock.h"

#include "engine/system/containers.h"
#include "engine/system/enum_names.h"
#include "game/character/animals.h"
#include "game/core/level_name.h"
#include "game/saves/profile/save_file_data.h"

namespace brambleton {
namespace {

struct CharacterFromLevel {
    LevelName level;
    Animals character;
    const char* text;
};

/// The treehouse offers one pair more than this prediction knows.
constexpr CharacterFromLevel CharacterUnlocks[] = {
    {LevelName::OLDMANSION, Animals::SQUIRREL, "Squirrel"}, {LevelName::PYRAMID, Animals::CHAMELEON, "Chameleon"},
    {LevelName::METALPLANT, Animals::ROBOT, "Robot Bunny"}, {LevelName::ICEBERG, Animals::ELEPHANT, "Elephant"},
    {LevelName::JUNGLETEMPLE, Animals::MONKEY, "Monkey"},   {LevelName::CRUMBLINGBRIDGE, Animals::SNAKE, "Snake"},
    {LevelName::NUCLEARPLANT, Animals::HIPPO, "Hippo"},     {LevelName::METRO, Animals::TURTLE, "Turtle"},
    {LevelName::PICTUREFRAME, Animals::FOX, "Fox"},         {LevelName::SPACESTATION, Animals::PLATYPUS, "Platypus"},
};

constexpr int GamesBeforeAnUnlock = 2;
constexpr int OutfitMaskOfAFreshAnimal = 2;

int Counter(const SaveFileData& save, StatKey<StatCount> key) {
    return save.GetStat(key).count;
}

bool Played(const SaveFileData& save, LevelName level) {
    const std::vector<int>& played = save.GetStat(Stats::LevelsPlayed).values;
    return IsValidIndex(played, ToInt(level)) && played[ToInt(level)] >= 1;
}

bool Unlocked(const SaveFileData& save, LevelName level) {
    return save.CheckStatBoolArray(Stats::LevelsUnlocked, ToInt(level));
}

std::string NextLevel(const SaveFileData& save) {
    for (int value = ToInt(LevelName::ROOFTOPS); value <= ToInt(LevelName::PICTUREFRAME); ++value) {
        const auto level = static_cast<LevelName>(value);
        if (level == LevelName::BLANKLEVEL) continue;
        const LevelName candidate =
            level == LevelName::PIER ? LevelName::JUNGLETEMPLE : static_cast<LevelName>(value + 1);
        if (Played(save, level) && Unlocked(save, level) && !Unlocked(save, candidate)) return EnumName(candidate);
    }
    return "";
}

std::string NextCharacter(const SaveFileData& save) {
    for (const CharacterFromLevel& pair : CharacterUnlocks) {
        if (Unlocked(save, pair.level) && !save.CheckStatBoolArray(Stats::CharactersUnlocked, ToInt(pair.character)))
            return pair.text;
    }
    return "";
}

bool SomeAnimalLacksOutfits(const SaveFileData& save) {
    const std::vector<int>& masks = save.GetStat(Stats::OutfitsUnlocked).values;
    for (size_t animal = 1; animal < masks.size(); ++animal) {
        if (masks[animal] <= OutfitMaskOfAFreshAnimal) return true;
    }
    return false;
}

}  // namespace

REGISTER_COMPONENT(StatsNextUnlock);

void StatsNextUnlock::Describe(Fields& fields) {
    fields.Optional("UpdateInterval", UpdateInterval);
}

void StatsNextUnlock::OnStart() {
    StatReader::OnStart();
    StartRoutine(updateUnlock(UpdateInterval));
}

Routine StatsNextUnlock::updateUnlock(float time) {
    while (true) {
        co_await Seconds(time);
        Reload();
    }
}

std::string StatsNextUnlock::Predict(const SaveFileData& save) {
    if (Played(save, LevelName::FARM) && Played(save, LevelName::ROOFTOPS) && !Unlocked(save, LevelName::OLDMANSION))
        return "OLDMANSION";
    if (Counter(save, Stats::GamesSinceLastLevelUnlocked) > GamesBeforeAnUnlock) {
        if (std::string level = NextLevel(save); !level.empty()) return level;
    }
    if (Counter(save, Stats::GamesSinceLastCharacterLevelUnlocked) > GamesBeforeAnUnlock) {
        if (std::string character = NextCharacter(save); !character.empty()) return character;
    }
    if (Counter(save, Stats::GamesPlayed) > GamesBeforeAnUnlock && SomeAnimalLacksOutfits(save))
        return "Possible outfit?";
    return "None";
}

}  // namespace brambleton
