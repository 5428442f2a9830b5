#pragma once

namespace brambleton {

/// The numbers travel in messages and index the statistics in saves.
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

/// The built-in levels are numbered from 0 without gaps.
inline constexpr int BuiltInLevelCount = static_cast<int>(LevelName::SPACESTATION) + 1;

}  // namespace brambleton
