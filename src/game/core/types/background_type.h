#pragma once

namespace brambleton {

/// The backgrounds that a player can choose for a custom level.
enum class BackgroundType {
    None,
    BlueSky,
    BlueSkyWithClouds,
    Sunset,
    Forest,
    NightSky,
    CityScape,
    Farm,
    Windmill,
    Paper,
    PaperPink,
    PaperOrange,
    PaperGreen,
    PaperBlue,
    BlackWhite,
    MountainCastle,
    FinalExplosion,
};

}  // namespace brambleton
