#pragma once

#include <string>
#include <vector>

#include "engine/system/math/math.h"
#include "engine/system/math/random.h"

namespace brambleton {

/// The arithmetic of a versus match, apart from the controller that applies it.
namespace VersusRules {

/// The final rounds of a match limited by rounds or by time. Once begun they last to the end of the match.
struct LastRounds {
    bool mode = false;
    int toGo = 3;
    bool timed = false;
    float timeLimit = 0;  ///< Seconds for each run, when timed.
};

/// After the scoreboard of round `roundNumber` of a match of `maxRounds`.
LastRounds AfterRound(LastRounds state, int roundNumber, int maxRounds, int numLastRounds);

/// After a scoreboard with `secondsLeft` in the match. A round is reckoned at `estimate` seconds, or at the average
/// so far if that is shorter; a last round also gets `extraPlaceTime` for its party box.
LastRounds AfterTimedRound(LastRounds state, float secondsLeft, float estimate, float averageRound,
                           float extraPlaceTime, int numLastRounds);

/// The start slot, from 1, that the host's order gives this turn; where the order says nothing, the turn's own.
int StartSlot(const std::string& order, int turnOrder);

/// A place near `start`, but never below it, where a character of that scale overlaps none of `crowd`.
Vec3 MakeRoom(Vec3 start, const std::vector<Vec3>& crowd, float characterScale, RandomSource& random);

}  // namespace VersusRules

}  // namespace brambleton
