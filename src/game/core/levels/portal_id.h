#pragma once

namespace brambleton {

/// The treehouse's level portals; each row of the levels table gives its level's. The four custom ones push the later
/// levels four past their `LevelName`, and a level added by data has only its number.
enum class PortalID {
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
    CUSTOMA,
    CUSTOMB,
    CUSTOMC,
    CUSTOMD,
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

}  // namespace brambleton
