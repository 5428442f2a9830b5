/*
 * Predicts the next unlock from the main user's save and keeps the text current by polling.
 * Predict() tries a first level, a following level, a character and an outfit in that order and
 * returns the first answer. The level and character helpers say "nothing due" with an empty
 * string, which lets the next step have its turn. The steps after the first level also need a
 * counter of games to pass a threshold.
 */
#include "game/saves/viewer/stats_next_unlock.h"

#include "engine/system/containers.h"
#include "engine/system/text/enum_names.h"
#include "game/core/levels/level_table.h"
#include "game/core/types/animals.h"
#include "game/saves/profile/save_file_data.h"

namespace brambleton {
namespace {

// Once the level is unlocked, the character is due and the text is what the display shows. The
// order of the table below matters, as NextCharacter() returns the first pair that fits.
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

// Compared with >, so a step opens at 3 games and not at 2.
constexpr int GamesBeforeAnUnlock = 2;
constexpr int OutfitMaskOfAFreshAnimal = 2;

int Counter(const SaveFileData& save, StatKey<StatCount> key) {
    return save.GetStat(key).count;
}

// One game is enough; a level beyond the end of the array counts as not played.
bool Played(const SaveFileData& save, LevelName level) {
    const std::vector<int>& played = save.GetStat(Stats::LevelsPlayed).values;
    return IsValidIndex(played, ToInt(level)) && played[ToInt(level)] >= 1;
}

bool Unlocked(const SaveFileData& save, LevelName level) {
    return save.CheckStatBoolArray(Stats::LevelsUnlocked, ToInt(level));
}

/// The first level to earn waits only for those of a fresh save to be played.
std::string FirstLevel(const SaveFileData& save) {
    const LevelEntry* first = FirstEarnedLevel();
    const LevelEntry* door = first ? UnlockPredecessor(*first) : nullptr;
    // With no such level, no predecessor, or the level already unlocked, this step has nothing to
    // say and Predict() moves on.
    if (!door || Unlocked(save, first->Level())) return "";
    for (const LevelEntry& level : BuiltInLevels()) {
        // Each built-in level in the predecessor's stage must have been played, the blank one
        // aside. With three such levels and two of them played, the result is still empty.
        const bool step = level.unlockStage == door->unlockStage && level.Level() != LevelName::BLANKLEVEL;
        if (step && !Played(save, level.Level())) return "";
    }
    return first->name;
}

std::string NextLevel(const SaveFileData& save) {
    for (const LevelEntry* next : LevelsInUnlockOrder()) {
        const LevelEntry* before = UnlockPredecessor(*next);
        // The predecessor must be both played and unlocked. Take three levels in a row with the
        // first two unlocked and only the first played: the second is passed over as already
        // unlocked, and the third waits until the second is played.
        if (before && Played(save, before->Level()) && Unlocked(save, before->Level()) &&
            !Unlocked(save, next->Level())) {
            return next->name;
        }
    }
    return "";
}

std::string NextCharacter(const SaveFileData& save) {
    for (const CharacterFromLevel& pair : CharacterUnlocks) {
        // The level needs only to be unlocked here, not played.
        if (Unlocked(save, pair.level) && !save.CheckStatBoolArray(Stats::CharactersUnlocked, ToInt(pair.character)))
            return pair.text;
    }
    return "";
}

bool SomeAnimalLacksOutfits(const SaveFileData& save) {
    const std::vector<int>& masks = save.GetStat(Stats::OutfitsUnlocked).values;
    // Starts at 1, so element 0 has no say in the answer.
    for (size_t animal = 1; animal < masks.size(); ++animal) {
        // Masks 0, 1 and 2 count as lacking outfits; 3 is the lowest that does not.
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
    // The base version finds the label and shows the first text; without it the routine's reloads
    // would have no label to write to.
    StatReader::OnStart();
    StartRoutine(updateUnlock(UpdateInterval));
}

Routine StatsNextUnlock::updateUnlock(float time) {
    while (true) {
        // Waits before the first reload, as OnStart() has already shown the text.
        co_await Seconds(time);
        Reload();
    }
}

std::string StatsNextUnlock::Predict(const SaveFileData& save) {
    if (std::string level = FirstLevel(save); !level.empty()) return level;
    if (Counter(save, Stats::GamesSinceLastLevelUnlocked) > GamesBeforeAnUnlock) {
        // An empty result does not end the prediction: characters and outfits are still tried.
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
