/*
 * Answers which scene, title term, music and ambience belong to a built-in level, from a table
 * fixed at compile time. A level's number is its row index, so a lookup is a bounds check and an
 * array access. The rows are constant and static, so returned pointers and spans stay valid for
 * the whole run.
 */
#include "game/core/level_table.h"

#include "engine/system/containers.h"
#include "engine/system/enum_names.h"

namespace brambleton {
namespace {

// Row order must follow LevelName, as nothing in a row repeats its number. OLDMANSION is 2 and so
// gets the third row, whose scene is "RicketyHouse"; scene names need not resemble the
// enumerators.
constexpr LevelEntry Levels[] = {
    {"Farm", "LevelNames/The Farm", "MUS_Level_Farm", "SFX_Level_Farm_Ambiance"},
    {"Rooftops", "LevelNames/Rooftops", "MUS_Level_Rooftop", "SFX_Level_Rooftops"},
    {"RicketyHouse", "LevelNames/Old House", "MUS_Level_Oldhouse", "SFX_Level_OldHouse"},
    {"Waterfall", "LevelNames/Waterfall", "MUS_Level_WaterFall", "SFX_Level_Waterfall"},
    {"Pyramid", "LevelNames/Desert", "MUS_Level_Pyramid", "SFX_Level_Pyramid"},
    {"WindMill", "LevelNames/Windmill", "MUS_Level_Windmill", "SFX_Level_Windmill"},
    {"MetalPlant", "LevelNames/Metal Plant", "MUS_Level_Metal_Plant", "SFX_Level_Metal_Plant"},
    {"Iceberg", "LevelNames/Iceberg", "MUS_Level_Iceberg", "SFX_Level_Iceberg"},
    {"DanceParty", "LevelNames/Dance Party", "MUS_Level_DanceParty", "SFX_Level_DanceParty"},
    {"Pier", "LevelNames/The Pier", "MUS_Level_Pier", "SFX_Level_Pier"},
    {"BlankLevel", "LevelNames/Blank Level", "MUS_Menu_Start", "SFX_Level_BlankLevel"},
    {"JungleTemple", "LevelNames/Jungle", "MUS_Level_JungleTemple", "SFX_Level_Jungle_Temple"},
    {"Volcano", "LevelNames/Volcano", "MUS_Level_Volcano", "SFX_Level_Volcano"},
    {"CrumblingBridge", "LevelNames/CrumblingBridge", "MUS_Crumbling_Bridge", "SFX_Level_Crumbling_Bridge"},
    {"NuclearPlant", "LevelNames/NuclearPlant", "MUS_Nuclear_Plant", "SFX_Level_Nuclear_Plant"},
    {"TronLevel", "LevelNames/TronLevel", "MUS_Light_Bridge", "SFX_Level_Light_Bridge"},
    {"SpaceLevel", "LevelNames/SpaceLevel", "Mus_Level_Space", "SFX_Level_Space"},
    {"Ballroom", "LevelNames/TheBallroom", "Mus_Level_Ballroom", "SFX_Level_Ballroom"},
    {"RollerCoaster", "LevelNames/Rollercoaster", "MUS_Level_RollerCoaster", "SFX_Level_RollerCoaster"},
    {"Metro", "LevelNames/Metro", "MUS_Level_Subway", "SFX_Level_Subway"},
    {"WaterTower", "LevelNames/WaterTower", "MUS_Level_ToxicTower", "SFX_Level_ToxicTower"},
    {"Raft", "LevelNames/Raft", "MUS_Level_Islands", "SFX_Level_Islands"},
    {"PictureFrame", "LevelNames/PictureFrame", "MUS_Level_PictureFrame", "SFX_Level_Pictureframe"},
    {"SpaceStation", "LevelNames/SpaceStation", "MUS_Level_SpaceStation", "SFX_Level_SpaceStation"},
};

}  // namespace

std::span<const LevelEntry, BuiltInLevelCount> BuiltInLevels() {
    // The span has a fixed extent of 24, so a missing or extra row stops the build. Two swapped
    // rows would still compile.
    return Levels;
}

const LevelEntry* FindBuiltInLevel(LevelName level) {
    // RANDOM is 100 and the prototypes follow it, so they fall past the last index, 23, and give
    // null.
    return IsValidIndex(Levels, ToInt(level)) ? &Levels[ToInt(level)] : nullptr;
}

}  // namespace brambleton
