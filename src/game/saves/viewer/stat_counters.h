#pragma once

#include "game/saves/viewer/pointer_clicks.h"
#include "game/saves/viewer/stat_reader.h"

namespace brambleton {

/// Whether the profile has used a cheat. Any click switches it.
class StatReaderCheater : public StatReader, public IPointerClickHandler {
public:
    void OnPointerClick(Button button) override;

private:
    std::string getValue() const override;
};

/// A count of deaths; each value names its statistic.
class StatReaderDeaths : public StatReader {
public:
    enum class StatTypes {
        TotalDeaths,
        DeathsByTrap,
        DeathsBySuicide,
        DeathsByFalling,
        DeathsByHazard,
        DeathsBySpikeBall,
        DeathsByBarbedWire,
        DeathsByArrow,
        DeathsByTennisBall,
        DeathsBySpinningSaw,
        DeathsByLinearSaw,
        DeathsByPropeller,
        DeathsByFlippingBlock,
        DeathsByBlackHole,
        DeathsByHockeyPuck,
        DeathsByPunchingPlant,
        DeathsByPressureTriggerSpikes,
        DeathsByWreckingBall,
    };

    void Describe(Fields& fields) override;

private:
    std::string getValue() const override;

    StatTypes StatToRead = StatTypes::TotalDeaths;
};

/// A count of games. The primary button adds one and the secondary takes one away.
class StatReaderGamesPlayed : public StatReader, public IPointerClickHandler {
public:
    enum class StatType {
        GamesPlayed,
        OnlineGamesPlayed,
        PartyModeGamesPlayed,
        CreativeModeGamesPlayed,
        SandboxModeGamesPlayed,
        GamesSinceLastLevelUnlocked,
        GamesSinceLastCharacterLevelUnlocked,
    };

    void Describe(Fields& fields) override;
    void OnPointerClick(Button button) override;

private:
    std::string getValue() const override;

    StatType StatToRead = StatType::GamesPlayed;
};

class StatReaderPiecesPlaced : public StatReader {
public:
    enum class StatType {
        PiecesPlaced,
        PiecesDestroyed,
        TrapsPlaced,
        TrapsDestroyed,
        PlatformsPlaced,
        PlatformsDestroyed,
        MovingPlatformsPlaced,
        MovingPlatformsDestroyed,
        AttachmentsPlaced,
        AttachmentsDestroyed,
        BombsPlaced,
        SpecialPlaced,
        SpecialDestroyed,
        ItemsPlaced,
        ItemsDestroyed,
        PiecesGlued,
        LargeContraptionsMade,
    };

    void Describe(Fields& fields) override;

private:
    std::string getValue() const override;

    StatType StatToRead = StatType::PiecesPlaced;
};

class StatReaderPoints : public StatReader {
public:
    enum class StatType {
        CoinsCollected,
        CoinsLost,
        CoinsStolen,
        ComebackPointsEarned,
        SoloPointsEarned,
        TrapPointsEarned,
        PostmortemVictories,
    };

    void Describe(Fields& fields) override;

private:
    std::string getValue() const override;

    StatType StatToTrack = StatType::CoinsCollected;
};

/// A count of moves, or a distance in whole units.
class StatReaderPlayerActions : public StatReader {
public:
    enum class StatTypes { Jumps, WallJumps, TimesTeleported, SpringBounces, DistanceRun, DistanceSlid };

    void Describe(Fields& fields) override;

private:
    std::string getValue() const override;

    StatTypes StatToTrack = StatTypes::Jumps;
};

}  // namespace brambleton
