#pragma once

#include <limits>

#include "game/core/events/game_event.h"
#include "game/menus/elements/ui_graphic.h"

namespace brambleton {

class Animator;
class Canvas;
class Label;

/// Before a run: "ready", with the hints to press to start and to hold to give up.
class ReadyMessage : public UIGraphic {
public:
    void Describe(Fields& fields) override;

    void Show() override { Show(false); }
    /// With the warning that a challenge time on a level without a code stays on this machine.
    void Show(bool showChallengeWarning);
    void Hide(bool forceQuickHide) override;
    void SetupForChallengeMode();
    void SetupForVersusMode();

    bool WaitForPlayer = false;  ///< On a couch, the run waits for a press.
    Ref<Canvas> canvas;

private:
    Ref<Object> PressAObject;
    Ref<Object> HoldBGiveUpObject;
    Ref<Object> LocalChallengeTimeWarning;
};

/// The last seconds to place a piece, counted aloud from 5.
class PlacementEndingMessage : public UIGraphic, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void Show() override { Show(time, true); }
    void Show(float timeLeft, bool showText);
    void Hide(bool forceQuickHide) override;

    float TimeLeft() const { return time; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void ShowSeconds(int seconds);

    Ref<Label> MessageText;
    Ref<Label> MessageShadow;
    Ref<Label> TimeText;
    Ref<Label> TimeShadow;
    float time = 0;  ///< Seconds left.
    bool paused = false;
    bool scoreboard = false;
    int lastInt = -1;
};

/// The announcement of a sudden death, and what wins it.
class SuddenDeathMessage : public UIGraphic {
public:
    void Describe(Fields& fields) override;

    void Show() override;
    void Hide(bool forceQuickHide) override;

    bool IsTimer = false;  ///< A race against the clock.
    bool WaitForPlayer = false;
    float TimeToBeat = std::numeric_limits<float>::infinity();  ///< Seconds.

private:
    Ref<Object> TitleMessage;
    Ref<Object> InstructionMessage;
    Ref<Object> PressACanvas;
};

/// The warning that few turns are left, or that the match is tied.
class LastTurnMessage : public UIGraphic {
public:
    void Describe(Fields& fields) override;

    void ShowTurns(int turnsRemaining);
    void Show() override;
    void Hide(bool forceQuickHide) override;

    bool ShowSuddenDeath = false;

private:
    void EnableTexts(bool turns, bool suddenDeath);

    Ref<Label> LastTurn;
    Ref<Label> LastTurnShadow;
    Ref<Label> SuddenDeath;
    Ref<Label> SuddenDeathShadow;
};

/// The remark after a run: nobody or everybody made it, or no points were given.
class ScorecardPopupMessage : public UIGraphic {
public:
    void Describe(Fields& fields) override;

    void Show() override;
    void Hide(bool forceQuickHide) override;

    bool AllWin = false;
    bool NoWin = false;
    bool PointsAwarded = false;  ///< Points other than coins.
    bool coinPoints = false;
    bool racePoints = false;
    bool MatchHasWinnerPoints = true;

private:
    void OnCreate() override;

    struct Shadowed {
        void Describe(Fields& fields);
        void Enable(bool on) const;
        Ref<Label> text;
        Ref<Label> shadow;
    };

    Ref<Object> Message;
    Shadowed NoWinners;
    Shadowed AllWinners;
    Shadowed NoPoints;
    Shadowed ExceptCoin;
    Shadowed Exceptions;
    Ref<Animator> animator;
};

/// The note that comes when a run has lasted too long.
class SuicideNote : public UIGraphic, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void Pause() { running = false; }
    void Unpause() { running = true; }
    void Reset() { runTime = 0; }
    void Show() override;
    void Hide(bool forceQuickHide) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

    Ref<Object> NoteCanvas;
    float MaxRunTime = 60;  ///< Seconds.
    float runTime = 0;
    bool running = false;
};

}  // namespace brambleton
