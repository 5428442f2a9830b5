#pragma once

#include <functional>
#include <string>

#include "engine/system/math/random.h"
#include "game/core/rules/settings/game_settings.h"
#include "support/match_test.h"

namespace brambleton {

class Cursor;
class PickableBlock;
class Placeable;
class VersusControl;

/// Party rounds between peers with one player each, played as people would: each takes a piece from the box, places
/// it where it fits and runs, to the goal or into the pit. Between rounds the peers compare what they hold.
class PartyRounds : public MatchTest {
protected:
    PartyRounds(int players, LinkQuality quality, uint64_t seed);
    ~PartyRounds() override;

    static VersusControl& Versus();

    int Self() const { return peers.Index() + 1; }

    /// What every peer must agree on between rounds: each placed piece by id, kind, where it was put and where it is
    /// now, with its turn and damage; every player's points; the round and the order of the start.
    std::string State() const;

    /// Every peer brings its state; on a difference, each prints its own. A peer that is not `inTheMatch` brings
    /// nothing, and the others must be `present` in all.
    void ExpectAllAgree(const std::string& when, bool inTheMatch = true, int present = 0);

    static int PlayersPieces();
    static bool IsPlacing();

    /// Tilts the pad toward a point until the cursor's tip is near it, or the placing is over.
    void SteerCursorTo(const Cursor& cursor, Vec2 point);

    /// This peer's player takes a piece from the box, trying another if somebody was quicker; first those that
    /// `preferred` accepts, if it is given.
    void TakeFromTheBox(const std::function<bool(const PickableBlock&)>& preferred = {});

    /// A random spot for the piece: on the paddock's ground or over it, or anywhere in another level's view.
    Vec2 RandomSpot(const Placeable& piece);

    /// Places what the player holds at the first random spot where it fits. In a full level there may be none before
    /// the clock takes the piece away.
    void PlaceWhereItFits();

    /// To the goal or into the pit, jumping over what stands in the way, until the run is over for the player.
    void Run(bool toTheGoal);

    /// The round of that number in the match as a person plays it: a piece from the box, placed where it fits, the
    /// run, and the wait for the next round's placing. `beforeTheRun`, if given, comes between the placing and the run.
    void PlayRound(int round, bool toTheGoal, const std::function<void()>& beforeTheRun = {});

    GameSettings& rules = GameSettings::GetInstance();
    const GameSettings kept = GameSettings::GetInstance();
    RandomSource luck;
    const int players;
};

}  // namespace brambleton
