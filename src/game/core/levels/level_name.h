#pragma once

namespace brambleton {

template <class T>
struct FieldTraits;
struct FieldSource;

/// The numbers travel in messages and index the statistics in saves. The built-in levels are the rows of the data
/// asset "Levels" (see level_table.h), numbered from 0 without gaps; those named here are the ones that code tells
/// apart, and a level added by data has only its number.
enum class LevelName {
    FARM,
    ROOFTOPS,
    OLDMANSION,
    WATERFALL,
    PYRAMID,
    WINDMILL,
    METALPLANT,
    ICEBERG,
    DANCEPARTY,
    PIER,
    BLANKLEVEL,
    JUNGLETEMPLE,
    VOLCANO,
    CRUMBLINGBRIDGE,
    NUCLEARPLANT,
    TRONLEVEL,
    SPACELEVEL,
    BALLROOM,
    ROLLERCOASTER,
    METRO,
    WATERTOWER,
    RAFT,
    PICTUREFRAME,
    SPACESTATION,
    RANDOM = 100,
    PROTOTYPE1,
    PROTOTYPE2,
    PROTOTYPE3,
    PROTOTYPE4,
    PROTOTYPE5,
    PROTOTYPE6,
    PROTOTYPE7,
    PROTOTYPE8,
};

/// Whether a level by that number exists: a row of the levels table, `RANDOM` or a prototype. A peer or a file may name
/// any number.
bool IsKnownLevel(LevelName level);

/// Content names a level by its enumerator or by its row's `name`.
template <>
struct FieldTraits<LevelName> {
    static void Load(LevelName& level, const FieldSource& source);
};

}  // namespace brambleton
