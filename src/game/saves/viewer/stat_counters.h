#pragma once

#include "game/saves/profile/stat_id.h"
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

/// A count of deaths.
class StatReaderDeaths : public StatReader {
public:
    void Describe(Fields& fields) override;

private:
    std::string getValue() const override;

    StatId StatToRead = StatId::TotalDeaths;
};

/// A count of games. The primary button adds one and the secondary takes one away.
class StatReaderGamesPlayed : public StatReader, public IPointerClickHandler {
public:
    void Describe(Fields& fields) override;
    void OnPointerClick(Button button) override;

private:
    std::string getValue() const override;

    StatId StatToRead = StatId::GamesPlayed;
};

class StatReaderPiecesPlaced : public StatReader {
public:
    void Describe(Fields& fields) override;

private:
    std::string getValue() const override;

    StatId StatToRead = StatId::PiecesPlaced;
};

class StatReaderPoints : public StatReader {
public:
    void Describe(Fields& fields) override;

private:
    std::string getValue() const override;

    StatId StatToTrack = StatId::CoinsCollected;
};

/// A count of moves, or a distance in whole units.
class StatReaderPlayerActions : public StatReader {
public:
    void Describe(Fields& fields) override;

private:
    std::string getValue() const override;

    StatId StatToTrack = StatId::Jumps;
};

}  // namespace brambleton
