#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/images/image.h"
#include "engine/system/math/geometry.h"
#include "game/core/levels/level_name.h"
#include "game/core/levels/portal_id.h"
#include "game/core/state/game_mode.h"
#include "game/core/types/animals.h"
#include "game/core/types/lava_direction.h"

namespace brambleton {

class Fields;
struct ContentNode;

/// How the doomsday lava crosses a level.
struct PerLevelLavaSettings {
    LavaDirection lavaDirection = LavaDirection::Up;
    Vec2 extraPadding{0};
    float speedMultiplier = 1;

    void Describe(Fields& fields);
};

/// A built-in level: one row of the data asset "Levels".
struct LevelEntry {
    int value = -1;    ///< Its `LevelName`, which is its place in the table.
    std::string name;  ///< How content names it: its enumerator, where it has one.
    std::string scene;
    int portal = -1;  ///< Its door's `PortalID`.
    std::string nameTerm;
    std::string musicEvent;
    std::string ambienceEvent;
    std::string doorHint;  ///< What its door plays when the first voter arrives; may be empty.
    Image sign;            ///< The picture on its door.
    /// Where its door stands along the treehouse floor; a level without one has no door.
    std::optional<float> door;
    /// The part of the level that its saved picture shows, where the scene's `ThumbnailBounds` should not decide.
    std::optional<Bounds> thumbnail;
    /// A fresh save has the levels of stage 0; one of stage n is earned by playing the last of stage n - 1.
    int unlockStage = 0;
    Animals animal = Animals::NONE;  ///< One that waits in it to be earned.
    std::vector<GameMode> modes;     ///< Those where it may be played; all of them when empty.
    std::optional<PerLevelLavaSettings> lava;

    LevelName Level() const { return static_cast<LevelName>(value); }
    PortalID Portal() const { return static_cast<PortalID>(portal); }

    void Describe(Fields& fields);
};

/// The rows of a levels table, checked: a fault is a `ContentError` with its file and line.
std::vector<LevelEntry> ReadLevelTable(const ContentNode& root);

/// Indexed by `LevelName`: the data asset "Levels", read on first use.
std::span<const LevelEntry> BuiltInLevels();
int BuiltInLevelCount();

/// Null for `RANDOM`, the prototypes and values that no row has.
const LevelEntry* FindBuiltInLevel(LevelName level);
/// By the row's `name`.
const LevelEntry* FindBuiltInLevel(std::string_view name);
const LevelEntry* FindBuiltInLevelByScene(std::string_view scene);

/// Every value that a level can have, ascending: the rows', `RANDOM` and the prototypes.
std::vector<LevelName> AllLevelValues();

/// The level that is played to earn `level`, and whose door shows the offer: the last of the stage before, leaving out
/// the blank level, which is no step on the way. Null for a level of stage 0.
const LevelEntry* UnlockPredecessor(const LevelEntry& level);

/// The levels that are steps on the way, in the order that a growing save has them: those of stage 0, then the earned
/// ones by stage. The blank level is none.
std::vector<const LevelEntry*> LevelsInUnlockOrder();

/// The first level that is earned rather than had from the start; null if there is none.
const LevelEntry* FirstEarnedLevel();

}  // namespace brambleton
