/*
 * Runs the hot-seat turns and the timed sudden death, in both of which the player at the front of
 * a queue runs alone. A To... method readies that player and clears the clocks; its Do...
 * counterpart then leads from the ready pause through the run to its end, moves the player to the
 * back of the queue and either starts the next turn or settles the result. Both modes share
 * runStarted, readyTimer, runTime and fastestTime, so a start has to clear the timers left by the
 * run before. A hot-seat round ends in scoring, the sudden death in naming a winner.
 */
#include "engine/audio/audio.h"
#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "engine/system/text/enum_names.h"
#include "game/character/art/outfits/art_matcher.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/players/spectator.h"
#include "game/core/state/game_state.h"
#include "game/hud/banners/round_banners.h"
#include "game/hud/banners/win_message.h"
#include "game/hud/scoreboards/graph_score_board.h"
#include "game/hud/status/digital_clock.h"
#include "game/match/run_timer.h"
#include "game/match/scoring/score_keeper.h"
#include "game/match/versus/versus_control.h"
#include "game/net/players/game_player.h"
#include "game/pieces/goal_block.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/stage/level.h"

// Players on one pad take turns: one character runs while the others stand by as small figures.

namespace brambleton {

bool VersusControl::UsingHotSeat() {
    return GameState::GetInstance().UsingHotSeat;
}

namespace {

using SpectatorState = Spectator::SpectatorState;

void SetSpectatorState(const GamePlayer& player, SpectatorState state) {
    const Character* character = player.CharacterInstance;
    if (character && character->SpectatorImage) character->SpectatorImage->SetState(state);
}

void StandAt(Object& figure, const std::vector<Ref<Object>>& points, int turnOrder, float drop, Object* parent) {
    if (points.empty()) return;
    // With more players than points the order wraps around and figures share a point: turn order 5
    // on 4 points gives index 1.
    const Object* point = points[turnOrder % Count(points)];
    if (!point) return;
    figure.SetPosition(point->Position() - Vec3{0, drop, 0});
    figure.SetParent(parent);
}

}  // namespace

// A turn

void VersusControl::ToHotSeatTurn() {
    // The front of PlayerQueue is whoever runs now; DoHotSeatTurn relies on the same front until
    // it moves that player to the back.
    if (PlayerQueue.empty() || !PlayerQueue.front() || !PlayerQueue.front()->CharacterInstance) return;
    GamePlayer& onTurn = *PlayerQueue.front();
    Character& character = *onTurn.CharacterInstance;
    character.Enable(true);
    character.Waiting = true;
    character.PositionCharacter(LevelLayout->GetSpawnPosition(0), false);

    // The other characters are disabled, then PlaceSpectator reads the state of their figures:
    // those yet to run wait at the start, those who arrived stand at the goal, and the dead are
    // not shown.
    for (GamePlayer* player : QueuedPlayers()) {
        if (player != &onTurn && player->CharacterInstance) player->CharacterInstance->Disable(true);
        PlaceSpectator(*player, &onTurn);
    }
    MainCamera->AddTarget(character);
    ResetForRun();
    runTime = 0;  // A press in the very first frame skips the ready pause, and with it the clock's reset.
    waitingForCharacters = false;
    // Reopens DoHotSeatTurn, which does nothing once a round has been scored.
    hotSeatRoundScored = false;
}

// Walks one turn through its stages: a ready pause until accept is down, the run until the
// character succeeds or dies, a dance after a success, then handing over. It returns early from a
// stage that is not over yet, so the queue moves on only when the turn is finished.
void VersusControl::DoHotSeatTurn() {
    if (hotSeatRoundScored || PlayerQueue.empty() || !PlayerQueue.front() || !PlayerQueue.front()->CharacterInstance)
        return;
    // Held by its own reference, because the queue entry is popped before the player is used again
    // below.
    const Ref<GamePlayer> onTurn = PlayerQueue.front();
    Character& character = *onTurn->CharacterInstance;
    const float frame = Time::UnscaledDelta();
    runTime += frame;

    if (!runStarted && !accept.down) {
        readyTimer += frame;
        if (readyMessageInstance) readyMessageInstance->Show();
        for (const GamePlayer* player : QueuedPlayers()) {
            if (player->CharacterInstance) player->CharacterInstance->Waiting = true;
        }
        if (suicideNoteInstance) suicideNoteInstance->Pause();
        // The time added above is thrown away while waiting, so the frame of the press is the
        // first one that counts.
        runTime = 0;
        if (digitalClockInstance) digitalClockInstance->Reset();
    } else if (!runStarted) {
        if (readyMessageInstance) readyMessageInstance->Hide(false);
        if (lastTurnInstance) lastTurnInstance->Hide(false);
        character.Waiting = false;
        if (suicideNoteInstance) suicideNoteInstance->Unpause();
        if (suicideNoteInstance) suicideNoteInstance->Reset();
        GameEventManager::SendEvent(LevelResetEvent{});
        Go();
    }
    ShowRunClock();

    // Still running: the arrival countdown goes on only while WatchCharacters does not report the
    // run as over.
    if (!character.Success() && !character.Dead()) {
        if (!WatchCharacters().Over()) CountDownArrival();
        return;
    }
    // Reached again in the later frames of a victory dance, because the dance returns further
    // down.
    if (runTimer) runTimer->OnEndRun();
    if (character.Dead()) SetSpectatorState(*onTurn, SpectatorState::DEAD);
    if (character.Success()) {
        // A danceTimer of 0 marks a fresh arrival. The time is taken here, before the dance, since
        // runTime goes on growing during it; std::min keeps an earlier, better time.
        if (danceTimer == 0) {
            fastestTime = std::min(fastestTime, runTime);
            SetSpectatorState(*onTurn, SpectatorState::VICTORY);
            danceTimer = DanceTime;
            return;
        }
        danceTimer -= frame;
        if (danceTimer >= 0) return;
        // Back to 0, by which the next player's arrival is recognised as a fresh one.
        danceTimer = 0;
    }

    // The runner goes to the back, so ToHotSeatTurn finds the next player in front.
    // HandOutCreativePieces stores the last builder's turn order in lastToBuild, and the round is
    // over once that player has run: if players 0, 1 and 2 built in that order, the runs of 0 and
    // 1 lead on to ToPlayMode and the run of 2 to the scoring.
    PlayerQueue.pop_front();
    PlayerQueue.push_back(onTurn);
    if (onTurn->TurnOrder != lastToBuild) {
        character.Disable(true);
        MainCamera->RemoveTarget(character);
        ToPlayMode();
        return;
    }
    ScoreHotSeatRound();
}

/// Each point is recorded at once; the scoreboard call then tallies them, ends the run and chooses what follows.
void VersusControl::ScoreHotSeatRound() {
    // Set first, so that further calls of DoHotSeatTurn cannot score the same round again.
    hotSeatRoundScored = true;
    const std::vector<Ref<GamePlayer>> players = QueuedPlayers();
    const int count = Count(players);
    int succeeded = 0;
    for (const GamePlayer* player : players) {
        if (player->CharacterInstance && player->CharacterInstance->Success()) ++succeeded;
    }
    // Points count only if the level separated the players: with 3 players, 1 or 2 successes award
    // points, 0 or 3 do not.
    awardPoints = succeeded >= 1 && succeeded < count;

    ScoreKeeper& keeper = ScoreKeeper::Instance();
    // Collected with |=, which still calls Award when anyWin is already true; a short-circuiting
    // || would skip the later awards.
    bool anyWin = false;
    for (const GamePlayer* player : players) {
        const Character* character = player->CharacterInstance;
        if (!character || !character->Success()) continue;
        // A player can have succeeded and still be dying, dead or a zombie; such an arrival earns
        // winDead in place of win and is not added to the character's successes.
        if (character->Dying() || character->Dead() || character->isZombie) {
            anyWin |= Award(PointBlockType::winDead, *player, true);
        } else {
            anyWin |= Award(PointBlockType::win, *player, true);
            RpcIncrementCharacterSuccess(static_cast<int>(character->CharacterSprite));
        }
        // A solo win needs at least two others who failed: 1 success among 3 players qualifies, 1
        // among 2 does not. It comes on top of the award above, as does the comeback.
        if (succeeded == 1 && count - succeeded >= 2) anyWin |= Award(PointBlockType::soloWin, *player, true);
        if (keeper.IsPlayerInLoseStreak(player->networkNumber)) {
            anyWin |= Award(PointBlockType::comeback, *player, true);
        }
    }
    // The awards were made without looking at awardPoints, so they are cleared here when everyone
    // succeeded. This precedes the scorecard, which asks the keeper what points there are.
    if (!awardPoints) keeper.ClearNewPointBlocks();

    ShowScorecard({.AllWin = succeeded == count,
                   .NoWin = succeeded == 0,
                   .PointsAwarded = anyWin || keeper.AreThereNonCoinPoints(),
                   .coinPoints = keeper.AreThereCoinPoints(),
                   .racePoints = false});
    // Puts figures and outfits back and the state to IDLE, so that PlaceSpectator next shows these
    // players at the start instead of at the goal or not at all.
    for (const GamePlayer* player : players) {
        Character* character = player->CharacterInstance;
        if (!character) continue;
        if (character->SpectatorImage) character->SpectatorImage->Hide();
        if (character->OutfitArt) character->OutfitArt->SwitchToCharacter();
        SetSpectatorState(*player, SpectatorState::IDLE);
    }
    // The scoreboard call below shows the points graph.
    if (succeeded == 0)
        Audio::Post("UI_InGame_NoPointAwarded", GetObject());
    else if (succeeded == count)
        Audio::Post("UI_InGame_TooEasy", GetObject());
    keeper.RemoveSpecialPoints();
    // With points to award the second argument is true and the third false; with nobody or
    // everybody successful it is the other way round.
    RpcShowScoreboard(ShowScoreTime, count - succeeded > 0 && succeeded > 0, !awardPoints);
}

// Decides by the figure's state where a player is seen. The runner, the dying and the dead get no
// figure, and their outfit goes back to the character; for the others the outfit moves to the
// figure, which stands at the start while IDLE and at the goal after VICTORY. A figure in another
// state is shown without being moved.
void VersusControl::PlaceSpectator(GamePlayer& player, const GamePlayer* onTurn) const {
    Character* character = player.CharacterInstance;
    if (!character || !character->SpectatorImage) return;
    Spectator& figure = *character->SpectatorImage;
    const SpectatorState state = figure.GetState();
    if (&player == onTurn || state == SpectatorState::DYING || state == SpectatorState::DEAD) {
        figure.Hide();
        if (character->OutfitArt) character->OutfitArt->SwitchToCharacter();
        return;
    }
    figure.Show();
    if (character->OutfitArt) character->OutfitArt->SwitchToSpectator();

    const Level& level = *LevelLayout;
    if (state == SpectatorState::IDLE) {
        Object* parent = level.SpectatorStartParent ? level.SpectatorStartParent.Get() : level.StartPoint.Get();
        StandAt(figure.GetObject(), level.SpectatorStart, player.TurnOrder, spectatorVerticalOffset, parent);
    } else if (state == SpectatorState::VICTORY) {
        // The goal block found through LastFlagID has its own standing points; if there is none,
        // the level's general ones serve.
        const Ref<GoalBlock> goal = level.GetGoalBlockByID(character->LastFlagID);
        Object* parent = level.SpectatorGoalParent ? level.SpectatorGoalParent.Get() : level.Goal.Get();
        StandAt(figure.GetObject(), goal ? goal->SpectatorPositions : level.SpectatorGoal, player.TurnOrder,
                spectatorVerticalOffset, parent);
    }
}

// The timed sudden death: each contender runs alone, and the best time wins.

void VersusControl::ToTimedSuddenDeath() {
    Log::Info("To timed sudden death!");
    // Here the runner comes from WinnerQueue rather than PlayerQueue; without a usable front
    // player nothing is changed.
    if (WinnerQueue.empty() || !WinnerQueue.front() || !WinnerQueue.front()->CharacterInstance) return;
    GamePlayer& onTurn = *WinnerQueue.front();
    Character& character = *onTurn.CharacterInstance;
    character.Disable(true);
    character.Enable(true);
    character.Waiting = true;
    character.PositionCharacter(LevelLayout->GetSpawnPosition(0), false);

    MainCamera->ForceShowAllPlayer(false);
    for (GamePlayer* player : QueuedPlayers()) PlaceSpectator(*player, &onTurn);
    MainCamera->AddTarget(character);
    // ResetForRun is not used here, so runStarted and the timers are cleared one by one; a
    // runStarted left true would skip the ready pause in DoTimedSuddenDeath.
    runStarted = false;
    Audio::Post("UI_InGame_SuddenDeathAnnounced", GetObject());
    readyTimer = 0;
    runTime = 0;  // As for a turn: the time of whoever ran before is no part of this run's.
}

// Advances a contender's lone run, with a ready pause like that of DoHotSeatTurn but no dance: the
// run ends as soon as the character succeeds or dies. A time shorter than the best so far takes
// the first place in winOrder, then both queues move on.
void VersusControl::DoTimedSuddenDeath() {
    if (WinnerQueue.empty() || !WinnerQueue.front() || !WinnerQueue.front()->CharacterInstance) return;
    const Ref<GamePlayer> onTurn = WinnerQueue.front();
    Character& character = *onTurn->CharacterInstance;
    const float frame = Time::UnscaledDelta();
    runTime += frame;
    // ComputeGameIntensity works in fractions of a whole match, so 100 stands far above its
    // results.
    GameIntensityLevel = 100;

    if (!runStarted && !accept.down) {
        readyTimer += frame;
        ShowSuddenDeathMessage(true);
        character.Waiting = true;
        runTime = 0;
        if (digitalClockInstance) digitalClockInstance->Reset();
    } else if (!runStarted) {
        if (digitalClockInstance) digitalClockInstance->Show();
        if (suddenDeathMessageInstance) suddenDeathMessageInstance->Hide(false);
        if (lastTurnInstance) lastTurnInstance->Hide(false);
        character.Waiting = false;
        ActivateBlocks();
        Audio::Post("UI_InGame_Go", GetObject());
        runStarted = true;
    }
    if (digitalClockInstance) digitalClockInstance->ShowSecondsAsTime(runTime);
    if (!character.Success() && !character.Dead()) return;

    if (character.Dead()) {
        awardPoints = true;
        SetSpectatorState(*onTurn, SpectatorState::DEAD);
    }
    if (character.Success()) {
        const GamePlayer* best = winOrder[0];
        Log::Info("{} vs. {}{}", runTime, fastestTime,
                  best ? fmt::format(" ({})", EnumName(best->PickedAnimal)) : std::string());
        // Strictly shorter, so a tie leaves the earlier runner ahead: against a best of 12.5 a run
        // of 12.5 changes nothing, while one of 12.4 takes the place.
        if (runTime < fastestTime) {
            fastestTime = runTime;
            winOrder[0] = onTurn;
            if (suddenDeathMessageInstance) suddenDeathMessageInstance->TimeToBeat = fastestTime;
        }
    }

    // The next to run is the next contender; a queue without any turns just once.
    const int queued = Count(PlayerQueue);
    // The queue turns before the first check, so the player now in front is passed over. With A, B
    // and C, of whom A and C are contenders, two turns bring C to the front.
    for (int turned = 0; turned < queued; ++turned) {
        PlayerQueue.push_back(PlayerQueue.front());
        PlayerQueue.pop_front();
        if (IsContender(PlayerQueue.front())) break;
    }
    // ToTimedSuddenDeath takes its runner from the front, so this step picks who runs next.
    WinnerQueue.push_back(WinnerQueue.front());
    WinnerQueue.pop_front();

    // The decision falls after the run of the contender whose turn order is lastWinner. With
    // nobody in winOrder[0] there is no winner to name, and the sudden death goes on.
    if (onTurn->TurnOrder == lastWinner) {
        Log::Info("Sudden death over");
        if (winOrder[0]) {
            winner = winOrder[0];
            Log::Info("Winner: {}", winner->networkNumber);
            nextPhase = GamePhase::END;
            return;
        }
    }
    character.Disable(true);
    MainCamera->RemoveTarget(character);
    ToSuddenDeath();
}

}  // namespace brambleton
