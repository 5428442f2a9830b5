#include "game/saves/profile/stat_layout.h"

#include "game/character/animals.h"
#include "game/core/level_name.h"

namespace brambleton {

namespace {

using enum StatType;

constexpr StatIndex PerLevel{"level", BuiltInLevelCount};
constexpr StatIndex PerAnimal{"character", AnimalSlotCount};

constexpr StatLayout GamesPlayed[] = {
    {"GamesPlayed", "totalGames"},
    {"OnlineGamesPlayed", "onlineGames"},
    {"PartyModeGamesPlayed", "partyGames"},
    {"CreativeModeGamesPlayed", "creativeGames"},
    {"SandboxModeGamesPlayed", "sandboxGames"},
    {"GamesSinceLastLevelUnlocked", "gamesSinceLevel"},
    {"GamesSinceLastCharacterLevelUnlocked", "gamesSinceCharacterLevel"},
    {"LevelsPlayed", "gamesPerLevel", CountArray, "levelCount", PerLevel},
};

constexpr StatLayout PiecesPlaced[] = {
    {"PiecesPlaced", "totalPieces"},
    {"PiecesDestroyed", "piecesDestroyed"},
    {"TrapsPlaced", "trapsPlaced"},
    {"TrapsDestroyed", "trapsDestroyed"},
    {"PlatformsPlaced", "platformsPlaced"},
    {"PlatformsDestroyed", "platformsDestroyed"},
    {"MovingPlatformsPlaced", "movingPlatformsPlaced"},
    {"MovingPlatformsDestroyed", "movingPlatformsDestroyed"},
    {"AttachmentsPlaced", "attachmentsPlaced"},
    {"AttachmentsDestroyed", "attachmentsDestroyed"},
    {"BombsPlaced", "bombsPlaced"},
    {"SpecialPlaced", "specialPlaced"},
    {"SpecialDestroyed", "specialDestroyed"},
    {"ItemsPlaced", "itemsPlaced"},
    {"ItemsDestroyed", "itemsDestroyed"},
    {"PiecesGlued", "piecesGlued"},
    {"LargeContraptionsMade", "largeContraptionsPlaced"},
};

constexpr StatLayout PlayerActions[] = {
    {"Jumps", "jumps"},
    {"WallJumps", "wallJumps"},
    {"TimesTeleported", "timesTeleported"},
    {"SpringBounces", "springBounces"},
    {"DistanceRun", "distanceRun", Float},
    {"DistanceSlid", "distanceSlid", Float},
};

constexpr StatLayout Deaths[] = {
    {"TotalDeaths", "totalDeaths"},
    {"DeathsByTrap", "deathsByTrap"},
    {"DeathsBySuicide", "deathsBySuicide"},
    {"DeathsByFalling", "deathsByFalling"},
    {"DeathsByHazard", "deathsByHazard"},
    {"DeathsBySpikeBall", "deathsBySpikeBall"},
    {"DeathsByBarbedWire", "deathsByBarbedWire"},
    {"DeathsByArrow", "deathsByArrow"},
    {"DeathsByTennisBall", "deathsByTennisBall"},
    {"DeathsBySpinningSaw", "deathsBySpinningSaw"},
    {"DeathsByLinearSaw", "deathsByLinearSaw"},
    {"DeathsByPropeller", "deathsByPropeller"},
    {"DeathsByFlippingBlock", "deathsByFlippingBlock"},
    {"DeathsByBlackHole", "deathsByBlackhole"},
    {"DeathsByHockeyPuck", "deathsByHockeyPuck"},
    {"DeathsByPunchingPlant", "deathsByPunchingPlant"},
    {"DeathsByPressureTriggerSpikes", "deathsByPressureTriggerSpikes"},
    {"DeathsByWreckingBall", "deathsByWreckingBall"},
    {"CharacterDeaths", "characterDeaths", CountArray, "charDeaths", PerAnimal},
};

constexpr StatLayout Points[] = {
    {"CoinsCollected", "coinsCollected"},
    {"CoinsLost", "coinsLost"},
    {"CoinsStolen", "coinsStolen"},
    {"ComebackPointsEarned", "comebackPoints"},
    {"SoloPointsEarned", "soloPoints"},
    {"TrapPointsEarned", "trapPoints"},
    {"PostmortemVictories", "postmortemVictories"},
    {"CharacterWins", "characterWins", CountArray, "charWins", PerAnimal},
    {"CharacterSuccess", "characterSuccess", CountArray, "charSuccess", PerAnimal},
};

constexpr StatLayout TimePlayed[] = {
    {"TotalMatchTime", "totalMatchTime", Float},
    {"TotalRounds", "totalRounds"},
    {"TotalSuddenDeaths", "totalSuddenDeaths"},
    {"TotalLevelTime", "totalLevelTime", FloatArray, "levelTime", PerLevel},
    {"TotalLevelRounds", "totalLevelRounds", CountArray, "levelRounds", PerLevel},
};

constexpr StatLayout Unlocks[] = {
    {"CharactersUnlocked", "charactersUnlocked", BoolArray, "charUnlock", PerAnimal},
    {"OutfitsUnlocked", "outfitsUnlocked", CountArray, "charOutfit", PerAnimal},
    {"LevelsUnlocked", "levelsUnlocked", BoolArray, "levelUnlock", PerLevel},
    {"Cheater", "CodeUsed", Bool},
};

constexpr StatGroup Groups[] = {
    {"gamesPlayed", GamesPlayed}, {"piecesPlaced", PiecesPlaced}, {"playerActions", PlayerActions}, {"deaths", Deaths},
    {"points", Points},           {"timePlayed", TimePlayed},
};

}  // namespace

std::span<const StatGroup> StatGroups() {
    return Groups;
}

StatGroup UnlockGroup() {
    return {"unlocks", Unlocks};
}

}  // namespace brambleton
