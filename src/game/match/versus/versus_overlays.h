#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/system/pending.h"
#include "game/match/scoring/point_block.h"

namespace brambleton {

class DigitalClock;
class GraphScoreBoard;
class LastTurnMessage;
class PlacementEndingMessage;
class ReadyMessage;
class ScorecardPopupMessage;
class SuddenDeathMessage;
class SuicideNote;
class WinMessage;

/// What the versus controller asks of the banners, clocks and boards over the match. Each call stands for one
/// operation of the overlay that it names; a missing overlay is passed as null and ignored.
namespace VersusOverlays {

/// The five things that the popup after a run chooses its message from.
struct Scorecard {
    bool AllWin = false;
    bool NoWin = false;
    bool PointsAwarded = false;
    bool coinPoints = false;
    bool racePoints = false;
};

inline void ShowReady(ReadyMessage* /*message*/) {
    Pending();
}
inline void HideReady(ReadyMessage* /*message*/) {
    Pending();
}

/// 1 to 3 turns left, -1 for a tie, 0 for nothing to say.
inline void ShowTurns(LastTurnMessage* /*message*/, int /*turns*/) {
    Pending();
}
inline void HideTurns(LastTurnMessage* /*message*/, bool /*quickly*/) {
    Pending();
}

inline void ResetClock(DigitalClock* /*clock*/) {
    Pending();
}
inline void ShowSecondsAsTime(DigitalClock* /*clock*/, float /*seconds*/) {
    Pending();
}
inline bool ClockVisible(const DigitalClock* /*clock*/) {
    Pending();
    return false;
}

inline void ShowScorecard(ScorecardPopupMessage* /*popup*/, const Scorecard& /*card*/) {
    Pending();
}
inline void HideScorecard(ScorecardPopupMessage* /*popup*/, bool /*quickly*/) {
    Pending();
}

inline void displayNewScore(GraphScoreBoard* /*graph*/, const std::vector<PointBlock>& /*points*/) {
    Pending();
}

/// The graph reports itself shown and, once `seconds` have passed after the tally, hidden; without a graph the
/// controller's owner is told the same, so that a match never waits for a board that is not there.
void ShowGraph(Component& owner, GraphScoreBoard* graph, float seconds);

/// For every local player; a graph that has hidden itself already says nothing.
inline void HideGraph(GraphScoreBoard* /*graph*/) {
    Pending();
}
inline bool DrawingScore(const GraphScoreBoard* /*graph*/) {
    Pending();
    return false;
}

inline void ShowSuddenDeath(SuddenDeathMessage* /*message*/, bool /*isTimer*/) {
    Pending();
}
inline void HideSuddenDeath(SuddenDeathMessage* /*message*/) {
    Pending();
}
inline void SetTimeToBeat(SuddenDeathMessage* /*message*/, float /*seconds*/) {
    Pending();
}

inline void PauseSuicideNote(SuicideNote* /*note*/, bool /*paused*/) {
    Pending();
}
inline void ResetSuicideNote(SuicideNote* /*note*/) {
    Pending();
}

inline void SetWinnerNameSprite(WinMessage* /*banner*/, const std::string& /*name*/, int /*animal*/, bool /*skin*/) {
    Pending();
}
inline void ShowWinner(WinMessage* /*banner*/) {
    Pending();
}

/// Each takes its overlay out of the scene before a load.
inline void Destroy(GraphScoreBoard* /*overlay*/) {
    Pending();
}
inline void Destroy(ReadyMessage* /*overlay*/) {
    Pending();
}
inline void Destroy(SuddenDeathMessage* /*overlay*/) {
    Pending();
}
inline void Destroy(PlacementEndingMessage* /*overlay*/) {
    Pending();
}
inline void Destroy(WinMessage* /*overlay*/) {
    Pending();
}
inline void Destroy(DigitalClock* /*overlay*/) {
    Pending();
}
inline void Destroy(LastTurnMessage* /*overlay*/) {
    Pending();
}
inline void Destroy(ScorecardPopupMessage* /*overlay*/) {
    Pending();
}
inline void Destroy(SuicideNote* /*overlay*/) {
    Pending();
}

}  // namespace VersusOverlays

}  // namespace brambleton
