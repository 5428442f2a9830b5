#pragma once

#include <string>

#include "engine/assets/template.h"
#include "engine/system/color.h"
#include "engine/system/pending.h"

namespace brambleton {

class Camera;
class ChallengeScoreboard;
class CoinStatusDisplay;
class DigitalClock;
class GamePlayer;
class GameControl;
class PlayerStatusDisplay;
class ReadyMessage;
class SuicideNote;

/// What the challenge controller asks of the clock, the prompts, the status row and the board over the level. Each
/// call stands for one operation of the overlay that it names; a missing overlay is passed as null and ignored.
namespace ChallengeOverlays {

/// How a player's slot in the status row looks. The numbers travel in the controller's remote calls.
enum class SlotState { HIDDEN = 0, ALIVE = 1, DEAD = 2, RETRY = 3, SUCCESS = 4 };

/// Each makes its overlay under the UI camera, one unit nearer than the camera, hidden, on the sorting layer of the
/// haze; empty without a template.
template <class Overlay>
Ref<Overlay> Create(const Template<Overlay>& /*overlay*/, Camera& /*uiCamera*/) {
    Pending();
    return {};
}

/// Takes the overlay out of the scene before a load.
template <class Overlay>
void Destroy(Overlay* /*overlay*/) {
    Pending();
}

// The board.
inline void SetUpBoard(ChallengeScoreboard* /*board*/, Camera& /*uiCamera*/, int /*TotalCoins*/, bool /*onHost*/,
                       GameControl& /*controller*/) {
    Pending();
}
inline void SetPlayerGSID(ChallengeScoreboard* /*board*/, int /*number*/, const std::string& /*gsid*/) {
    Pending();
}
/// Records the player's animal, and gives a local player a cursor on the board.
inline void AddCursorForPlayer(ChallengeScoreboard* /*board*/, const GamePlayer& /*player*/) {
    Pending();
}
inline void ResetRound(ChallengeScoreboard* /*board*/) {
    Pending();
}
inline void SetPlayerResult(ChallengeScoreboard* /*board*/, int /*number*/, float /*endTime*/, bool /*alive*/,
                            int /*coins*/) {
    Pending();
}
inline void SetPlayerDisconnected(ChallengeScoreboard* /*board*/, int /*number*/) {
    Pending();
}
inline void ShowNewResult(ChallengeScoreboard* /*board*/, float /*roundTime*/, float /*sumOfTimes*/) {
    Pending();
}
inline void HideBoard(ChallengeScoreboard* /*board*/) {
    Pending();
}

// The ready prompt.
/// Sets it up for challenges, to wait for a player.
inline void WaitForPlayer(ReadyMessage* /*prompt*/) {
    Pending();
}
/// With a warning that the level has no code, and so keeps no records.
inline void ShowReady(ReadyMessage* /*prompt*/, bool /*warnNoCode*/) {
    Pending();
}
inline bool ReadyVisible(const ReadyMessage* /*prompt*/) {
    Pending();
    return false;
}
inline void FadeOutReady(ReadyMessage* /*prompt*/, float /*seconds*/) {
    Pending();
}
inline void HideReady(ReadyMessage* /*prompt*/) {
    Pending();
}

// The clock.
inline void ResetClock(DigitalClock* /*clock*/, Color /*color*/) {
    Pending();
}
inline void ShowClock(DigitalClock* /*clock*/, bool /*shown*/) {
    Pending();
}
inline void ShowSecondsAsTime(DigitalClock* /*clock*/, float /*seconds*/) {
    Pending();
}
inline void FadeClockTo(DigitalClock* /*clock*/, Color /*color*/, float /*seconds*/) {
    Pending();
}

// The status row and the coins.
inline void SetUpSlots(PlayerStatusDisplay* /*row*/, ChallengeScoreboard* /*board*/, int /*count*/) {
    Pending();
}
inline void SetUpSlot(PlayerStatusDisplay* /*row*/, ChallengeScoreboard* /*board*/, int /*number*/) {
    Pending();
}
inline void SetSlot(PlayerStatusDisplay* /*row*/, int /*number*/, SlotState /*state*/) {
    Pending();
}
inline void HideAllSlots(PlayerStatusDisplay* /*row*/) {
    Pending();
}
inline void FadeRow(PlayerStatusDisplay* /*row*/, float /*alpha*/) {
    Pending();
}
inline void ResetCoins(CoinStatusDisplay* /*coins*/) {
    Pending();
}
inline void FadeCoins(CoinStatusDisplay* /*coins*/, float /*alpha*/) {
    Pending();
}

// The note that tells the dead how to retry.
inline void ShowRetryNote(SuicideNote* /*note*/, bool /*shown*/) {
    Pending();
}
inline void PauseRetryNote(SuicideNote* /*note*/) {
    Pending();
}

}  // namespace ChallengeOverlays

}  // namespace brambleton
