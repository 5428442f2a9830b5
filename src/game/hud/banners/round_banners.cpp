/*
 * Shows and hides the texts of the banners around a round: ready prompt, placement countdown,
 * sudden death, last turns, scorecard remark and a note for long runs. Each builds on UIGraphic
 * and calls its Show before setting up its own texts. PlacementEndingMessage and SuicideNote also
 * listen to game events from creation to destruction, and use them to hold or release timers that
 * OnUpdate advances in unscaled time. Optional labels and objects may be null, which the small
 * helpers at the top tolerate.
 */
#include "game/hud/banners/round_banners.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/hud/time_text.h"

namespace brambleton {
namespace {

constexpr int LoudestCountdownSecond = 5;

void SetBoth(Label* text, Label* shadow, const std::string& value) {
    if (text) text->SetText(value);
    if (shadow) shadow->SetText(value);
}

void EnableBoth(Label* text, Label* shadow, bool on) {
    if (text) text->SetEnabled(on);
    if (shadow) shadow->SetEnabled(on);
}

void SetActive(Object* object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

REGISTER_COMPONENT(ReadyMessage);
REGISTER_COMPONENT(PlacementEndingMessage);
REGISTER_COMPONENT(SuddenDeathMessage);
REGISTER_COMPONENT(LastTurnMessage);
REGISTER_COMPONENT(ScorecardPopupMessage);
REGISTER_COMPONENT(SuicideNote);

void ReadyMessage::Describe(Fields& fields) {
    UIGraphic::Describe(fields);
    fields.Optional("WaitForPlayer", WaitForPlayer);
    fields.Required("PressAObject", PressAObject);
    fields.Required("HoldBGiveUpObject", HoldBGiveUpObject);
    fields.Optional("canvas", canvas);
    fields.Optional("LocalChallengeTimeWarning", LocalChallengeTimeWarning);
}

void ReadyMessage::Show(bool showChallengeWarning) {
    UIGraphic::Show();
    SetActive(LocalChallengeTimeWarning, showChallengeWarning);
}

void ReadyMessage::Hide(bool forceQuickHide) {
    UIGraphic::Hide(forceQuickHide);
    if (forceQuickHide && canvasGroup) canvasGroup->alpha = 0;
    SetActive(LocalChallengeTimeWarning, false);
}

void ReadyMessage::SetupForChallengeMode() {
    PressAObject->SetActive(true);
    HoldBGiveUpObject->SetActive(true);
}

void ReadyMessage::SetupForVersusMode() {
    // In versus play the prompt depends on WaitForPlayer and giving up is not offered; challenge
    // mode shows both.
    PressAObject->SetActive(WaitForPlayer);
    HoldBGiveUpObject->SetActive(false);
}

void PlacementEndingMessage::Describe(Fields& fields) {
    UIGraphic::Describe(fields);
    fields.Optional("MessageText", MessageText);
    fields.Optional("MessageShadow", MessageShadow);
    fields.Required("TimeText", TimeText);
    fields.Optional("TimeShadow", TimeShadow);
}

void PlacementEndingMessage::OnCreate() {
    UIGraphic::OnCreate();
    GameEventManager::ChangeListener<PauseEvent, ScoreboardEvent>(this, true);
}

void PlacementEndingMessage::OnDestroy() {
    GameEventManager::ChangeListener<PauseEvent, ScoreboardEvent>(this, false);
}

void PlacementEndingMessage::handleEvent(const GameEvent& event) {
    // These two flags freeze the countdown in OnUpdate. Unscaled time does not stop with the time
    // scale, so the pause has to be tracked here.
    if (const auto* pause = event.As<PauseEvent>()) paused = pause->Paused;
    if (const auto* board = event.As<ScoreboardEvent>()) scoreboard = board->Showing;
}

void PlacementEndingMessage::Show(float timeLeft, bool showText) {
    UIGraphic::Show();
    time = timeLeft;
    // Rounds up, so 7.2 seconds left reads 8, and the number is right before the first OnUpdate.
    ShowSeconds(static_cast<int>(std::ceil(timeLeft)));
    EnableBoth(TimeText, TimeShadow, true);
    if (!showText) EnableBoth(MessageText, MessageShadow, false);
}

void PlacementEndingMessage::Hide(bool forceQuickHide) {
    UIGraphic::Hide(forceQuickHide);
    EnableBoth(TimeText, TimeShadow, false);
}

void PlacementEndingMessage::ShowSeconds(int seconds) {
    SetBoth(TimeText, TimeShadow, std::to_string(seconds));
}

void PlacementEndingMessage::OnUpdate() {
    UIGraphic::OnUpdate();
    if (time <= 0 || paused || scoreboard) return;
    time = std::max(0.0f, time - Time::UnscaledDelta());
    const int n = static_cast<int>(std::ceil(time));
    // Acts once per whole second: going from 4.01 to 3.99 changes the ceiling from 5 to 4. While
    // the banner is hidden the time still runs but lastInt stays, so the number catches up once it
    // is visible.
    if (n == lastInt || !Visible()) return;
    lastInt = n;
    // The last seconds, 5 down to 0, each post their own event, named with a leading zero as in
    // UI_Placement_Countdown_05.
    if (n <= LoudestCountdownSecond) Audio::Post("UI_Placement_Countdown_0" + std::to_string(n), GetObject());
    ShowSeconds(n);
}

void SuddenDeathMessage::Describe(Fields& fields) {
    UIGraphic::Describe(fields);
    fields.Optional("TitleMessage", TitleMessage);
    fields.Required("InstructionMessage", InstructionMessage);
    fields.Optional("PressACanvas", PressACanvas);
    fields.Optional("IsTimer", IsTimer);
    fields.Optional("WaitForPlayer", WaitForPlayer);
}

void SuddenDeathMessage::Show() {
    UIGraphic::Show();
    std::string instruction;
    // Without a timer the race is for the flag. With one, a finite TimeToBeat is shown as the time
    // to beat; a non-finite one means there is none, and the text asks for the fastest time.
    if (!IsTimer) {
        instruction = Localization::Translate("InGameText/First to reach the flag wins");
    } else if (std::isfinite(TimeToBeat)) {
        instruction = Localization::Translate("InGameText/Time to Beat") + "\n" + MinutesAndSeconds(TimeToBeat);
    } else {
        instruction = Localization::Translate("InGameText/Fastest time to the End Wins");
    }
    // Inactive labels are included, or those under an inactive child would keep the old text.
    for (Label* text : InstructionMessage->FindAllInChildren<Label>(Inactive::Include)) {
        text->SetText(instruction);
        text->SetEnabled(true);
    }
    if (WaitForPlayer) SetActive(PressACanvas, true);
}

void SuddenDeathMessage::Hide(bool forceQuickHide) {
    UIGraphic::Hide(forceQuickHide);
    for (Label* text : InstructionMessage->FindAllInChildren<Label>(Inactive::Include)) text->SetEnabled(false);
    SetActive(PressACanvas, false);
}

void LastTurnMessage::Describe(Fields& fields) {
    UIGraphic::Describe(fields);
    fields.Optional("ShowSuddenDeath", ShowSuddenDeath);
    fields.Required("LastTurn", LastTurn);
    fields.Optional("LastTurnShadow", LastTurnShadow);
    fields.Required("SuddenDeath", SuddenDeath);
    fields.Optional("SuddenDeathShadow", SuddenDeathShadow);
}

void LastTurnMessage::EnableTexts(bool turns, bool suddenDeath) {
    EnableBoth(LastTurn, LastTurnShadow, turns);
    EnableBoth(SuddenDeath, SuddenDeathShadow, suddenDeath);
}

// Accepts 1 to 3 turns, or -1 for a tie; any other number leaves the label empty. The sudden death
// text is switched on or off to match ShowSuddenDeath.
void LastTurnMessage::ShowTurns(int turnsRemaining) {
    UIGraphic::Show();
    std::string text;
    switch (turnsRemaining) {
        case 1: text = Localization::Translate("InGameText/Last Turn"); break;
        case 2: text = Localization::Translate("InGameText/_2_Turns_Left"); break;
        case 3: text = Localization::Translate("InGameText/_3_Turns_Left"); break;
        case -1: text = Localization::Translate("InGameText/Tied"); break;
        default: break;
    }
    SetBoth(LastTurn, LastTurnShadow, text);
    EnableTexts(true, ShowSuddenDeath);
}

void LastTurnMessage::Show() {
    UIGraphic::Show();
    EnableBoth(LastTurn, LastTurnShadow, true);
    if (ShowSuddenDeath) EnableBoth(SuddenDeath, SuddenDeathShadow, true);
}

void LastTurnMessage::Hide(bool forceQuickHide) {
    UIGraphic::Hide(forceQuickHide);
    EnableTexts(false, false);
}

void ScorecardPopupMessage::Shadowed::Describe(Fields& fields) {
    fields.Required("text", text);
    fields.Optional("shadow", shadow);
}

void ScorecardPopupMessage::Shadowed::Enable(bool on) const {
    EnableBoth(text, shadow, on);
}

void ScorecardPopupMessage::Describe(Fields& fields) {
    UIGraphic::Describe(fields);
    fields.Required("Message", Message);
    fields.Required("NoWinners", NoWinners);
    fields.Required("AllWinners", AllWinners);
    fields.Required("NoPoints", NoPoints);
    fields.Required("ExceptCoin", ExceptCoin);
    fields.Required("Exceptions", Exceptions);
    fields.Required("animator", animator);
}

void ScorecardPopupMessage::OnCreate() {
    UIGraphic::OnCreate();
    animator->SetBool("Enabled", false);
}

// Reads the result flags once, so they must be set before the call.
void ScorecardPopupMessage::Show() {
    UIGraphic::Show();
    Message->SetActive(false);
    // Clears the remarks of the previous scorecard, since Hide leaves them enabled.
    for (const Shadowed* remark : {&NoWinners, &AllWinners, &NoPoints, &ExceptCoin, &Exceptions}) remark->Enable(false);

    // Everybody or nobody winning gets a remark only if the match has winner points and racePoints
    // is off. With NoWin and coinPoints set but PointsAwarded not, NoWinners and ExceptCoin
    // appear; PointsAwarded takes precedence and gives Exceptions instead.
    if (MatchHasWinnerPoints && !racePoints && (AllWin || NoWin)) {
        (AllWin ? AllWinners : NoWinners).Enable(true);
        Message->SetActive(true);
        if (PointsAwarded) {
            Exceptions.Enable(true);
        } else if (coinPoints) {
            ExceptCoin.Enable(true);
        }
    } else if (!(MatchHasWinnerPoints && racePoints) && !PointsAwarded && !coinPoints) {
        NoPoints.Enable(true);
        Message->SetActive(true);
    }
    animator->SetBool("Enabled", true);
}

// Only the animator flag changes, so the texts stay enabled while the popup leaves; the base Hide
// is not called.
void ScorecardPopupMessage::Hide(bool) {
    animator->SetBool("Enabled", false);
}

void SuicideNote::Describe(Fields& fields) {
    UIGraphic::Describe(fields);
    fields.Required("NoteCanvas", NoteCanvas);
    fields.Optional("MaxRunTime", MaxRunTime);
}

void SuicideNote::OnCreate() {
    UIGraphic::OnCreate();
    GameEventManager::ChangeListener<StartPhaseEvent, PauseEvent, PlayersDoneRunning>(this, true);
    Hide(false);
}

void SuicideNote::OnDestroy() {
    GameEventManager::ChangeListener<StartPhaseEvent, PauseEvent, PlayersDoneRunning>(this, false);
}

void SuicideNote::handleEvent(const GameEvent& event) {
    if (const auto* start = event.As<StartPhaseEvent>()) {
        // A phase start lets the time count only in these two phases, and Hide puts runTime back
        // to 0, so each phase starts afresh.
        running = start->Phase == GamePhase::PLAY || start->Phase == GamePhase::SUDDENDEATH;
        Hide(false);
    } else if (const auto* pause = event.As<PauseEvent>()) {
        running = !pause->Paused;
    } else if (event.As<PlayersDoneRunning>()) {
        running = false;
        Hide(false);
    }
}

void SuicideNote::Show() {
    UIGraphic::Show();
    NoteCanvas->SetActive(true);
}

void SuicideNote::Hide(bool forceQuickHide) {
    UIGraphic::Hide(forceQuickHide);
    NoteCanvas->SetActive(false);
    runTime = 0;
}

void SuicideNote::OnUpdate() {
    UIGraphic::OnUpdate();
    // Once the note is up the count stops; it starts over from 0 after Hide.
    if (Visible() || !running) return;
    runTime += Time::UnscaledDelta();
    if (runTime >= MaxRunTime) Show();
}

}  // namespace brambleton
