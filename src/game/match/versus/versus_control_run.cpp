/*
 * Carries a versus match through its running phase, from placing the characters to handing out the
 * points. ToPlayMode spawns the queued characters and resets the run. DoPlayMode then handles one
 * frame at a time: it holds everyone during the ready message, lets them go once, and counts
 * arrivals and deaths until EndRun closes the run. The state kept between frames is mainly
 * runStarted, waitingForCharacters, winOrder and danceTimer. Points are awarded only on the side
 * with authority, and the Rpc methods pass the outcome on. A hot seat game leaves both entry
 * points early for its own turn handling.
 */
#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/net/net_call.h"
#include "engine/scene/frame/time.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/players/player.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/hud/banners/round_banners.h"
#include "game/hud/banners/win_message.h"
#include "game/hud/scoreboards/graph_score_board.h"
#include "game/hud/status/digital_clock.h"
#include "game/match/run_timer.h"
#include "game/match/scoring/score_keeper.h"
#include "game/match/versus/versus_control.h"
#include "game/match/versus/versus_rules.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "game/net/players/network_player_tracker.h"
#include "game/pieces/goal_block.h"
#include "game/saves/achievements/achievement_checker.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/stage/effects/smoke_pool.h"
#include "game/stage/level.h"

namespace brambleton {
namespace {

constexpr float PuffScale = 0.5f;
constexpr float CharacterResetLimit = 10;  // Seconds that the characters of the last run may take to be reset.
constexpr const char* NullCharacterWarning =
    "Null character found - make sure DoPlayMode doesn't run after player objects have been destroyed.";

// Both conditions are needed here, while LetGo grants invincibility when either one holds. The
// result selects the large spawn positions and the forced crouch in ToPlayMode.
bool CharactersAreLarge() {
    const Modifiers& mods = Modifiers::GetInstance();
    return mods.PlayerPlayerCollisions() && mods.CharacterSizeMode >= 3;
}

// Meant for characters that have already succeeded: reaching the goal while dying, dead or as a
// zombie earns winDead instead of win, and is not counted in the character success statistic.
bool CountsAsDeadWin(const Character& character) {
    return character.Dying() || character.Dead() || character.isZombie;
}

/// The save of the local player who picked that animal, if one did.
SaveFileData* SaveOfLocalAnimal(const std::vector<Ref<GamePlayer>>& locals, int animal) {
    // The first match wins, so if two local players picked the same animal, only the earlier one
    // in the list gets the statistic.
    for (const GamePlayer* player : locals) {
        if (static_cast<int>(player->PickedAnimal) != animal) continue;
        return StatTracker::Instance().GetSaveFileDataForLocalPlayer(player->localNumber, true);
    }
    return nullptr;
}

}  // namespace

// Turns a turn order counted from 0 into a start slot counted from 1. With the order "3142", turn
// order 1 reads '1' and gives slot 1, while turn order 0 gives slot 3. A turn order outside the
// string, or a character other than 1 to 4, falls back to turnOrder + 1, so an empty string seats
// players in turn order.
int VersusRules::StartSlot(const std::string& order, int turnOrder) {
    const bool inOrder = turnOrder >= 0 && turnOrder < Count(order);
    const char digit = inOrder ? order[turnOrder] : '\0';
    return digit >= '1' && digit <= '4' ? digit - '0' : turnOrder + 1;
}

// Entering the run

void VersusControl::ToPlayMode() {
    // The sound is posted before the base class call and only when the phase is not yet PLAY, so
    // entering again from PLAY does not repeat it.
    if (Phase() != GamePhase::PLAY) Audio::Post("Plateform_Phase", GetObject());
    GameControl::ToPlayMode();
    MainCamera->ForceShowAllPlayer(true);
    if (UsingHotSeat()) return ToHotSeatTurn();

    const std::vector<Ref<GamePlayer>> players = QueuedPlayers();
    const int count = Count(players);
    const bool large = CharactersAreLarge();
    std::vector<Vec3> starts;
    // A position is computed for every player, even one without a character, so that starts[index]
    // still belongs to players[index] in the loop below.
    for (const GamePlayer* player : players) {
        const int slot = VersusRules::StartSlot(RandomStartPositionString, player->TurnOrder) - 1;
        // Normal characters are spread over the range 0 to 1 by slot: with three players, slots 0,
        // 1 and 2 give 0, 0.5 and 1. The divisor is held at 1 or more because a lone player would
        // otherwise divide by zero.
        starts.push_back(large ? LevelLayout->GetLargeCharacterSpawnPosition(slot, count)
                               : LevelLayout->GetSpawnPosition(static_cast<float>(slot) /
                                                               static_cast<float>(std::max(count - 1, 1))));
    }
    for (int index = 0; index < count; ++index) {
        Character* character = players[index]->CharacterInstance;
        if (!character) continue;
        character->Enable(true);
        // The character is visible but held; LetGo clears Waiting once the ready time is over.
        character->Waiting = true;
        LevelLayout->SpawnCharacter(*character, starts[index]);
        if (large) character->forceCrouchCommand();
        SmokePool::Instance().SpawnSmoke(SmokeType::POOF, character->GetObject().Position(), PuffScale);
        MainCamera->AddTarget(*character);
    }
    ResetForRun();
    // While this is set, DoPlayMode does not look at the characters, so a success or death left
    // over from the last run cannot end the new one.
    waitingForCharacters = true;
    StartRoutine(waitForCharacters());
}

// Puts the per-run state back to its start. Clearing runStarted and readyTimer makes DoPlayMode go
// through the ready message and LetGo again, and clearing the two agony flags allows the agony
// limit to trigger once more.
void VersusControl::ResetForRun() {
    MainCamera->ForceShowAllPlayer(false);
    winOrder.fill(nullptr);
    runStarted = false;
    Audio::Post("UI_InGame_Ready", GetObject());
    readyTimer = 0;
    AgonoyTimerLimitTriggered = false;
    AgonyFinalCountDownStarted = false;
}

// Polls once a frame until no queued character is still at the goal or dead, or until the budget
// has run out, then clears waitingForCharacters in either case. The limit keeps a character that
// never resets from blocking the run for good. Unscaled time is used, so a changed time scale does
// not stretch the wait.
Routine VersusControl::waitForCharacters() {
    float budget = CharacterResetLimit;
    bool allReady = false;
    while (budget > 0 && !allReady) {
        budget -= Time::UnscaledDelta();
        // In a sudden death the fallen stay down, so nobody is waited for.
        allReady = !AnyQueuedCharacterAtGoalOrDead() || Phase() == GamePhase::SUDDENDEATH;
        co_await NextFrame();
    }
    if (budget < 0) Log::Info("Force wait over was required. Something weird happened.");
    Log::Info("Done waiting for characters");
    waitingForCharacters = false;
}

// One frame of the run

void VersusControl::DoPlayMode() {
    GameControl::DoPlayMode();
    if (UsingHotSeat()) return DoHotSeatTurn();

    const float frame = Time::UnscaledDelta();
    runTime += frame;
    // Ready time: the characters are put back on hold each frame and runTime is kept at zero, so
    // the clock counts only from the release.
    if (readyTimer <= WaitTime) {
        readyTimer += frame;
        if (readyMessageInstance) readyMessageInstance->Show();
        for (const GamePlayer* player : QueuedPlayers()) {
            if (player->CharacterInstance) player->CharacterInstance->Waiting = true;
        }
        runTime = 0;
        if (digitalClockInstance) digitalClockInstance->Reset();
    } else if (!runStarted) {
        LetGo();
    }
    ShowRunClock();
    // Counting is skipped until the reset wait is over, although the ready message and the clock
    // carry on meanwhile.
    if (!waitingForCharacters) {
        const RunCount count = WatchCharacters();
        // Each frame takes one of two paths, and both count danceTimer down: EndRun for the pause
        // before the points, CountDownArrival for the look at the goal after a single arrival.
        if (count.Over())
            EndRun(count);
        else
            CountDownArrival();
    }
    KickIdlePlayers();
}

// Runs once per run, because Go sets runStarted at its end. Every queued character becomes a
// camera target, but only local players' characters are released here; the rest are left to the
// machine they are local to.
void VersusControl::LetGo() {
    if (readyMessageInstance) readyMessageInstance->Hide(false);
    if (lastTurnInstance) lastTurnInstance->Hide(false);
    const Modifiers& mods = Modifiers::GetInstance();
    for (const Ref<GamePlayer>& player : PlayerQueue) {
        if (!player || !player->CharacterInstance) {
            Log::Warning("{}", NullCharacterWarning);
            continue;
        }
        Character& character = *player->CharacterInstance;
        MainCamera->AddTarget(character);
        if (!player->IsLocalPlayer()) continue;
        character.Waiting = false;
        character.Enable(true);
        if (mods.PlayerPlayerCollisions() || mods.CharacterSizeMode >= 3) {
            character.StartInvincibleTimer(mods.PlayerCollisionsStartInvincibilityTime);
        }
        // A pause that began during the ready time is applied to the newly released character, so
        // it does not run while the game is paused.
        if (character.HasAuthority() && (paused || softPaused)) character.Pause(softPaused);
    }
    Go();
}

void VersusControl::Go() {
    ActivateBlocks();
    Audio::Post("UI_InGame_Go", GetObject());
    runStarted = true;

    const int limit = GameSettings::GetInstance().RunTimerLimit;
    // The shared-out time of the last rounds applies only if the rules set no run limit of their
    // own. With RunTimerLimit 0 and lastRoundsTimeLimit 45 the run gets 45 seconds; with
    // RunTimerLimit 60 it gets 60.
    const bool lastRoundsLimit = lastRoundsMode && limit == 0 && lastRoundsTimer;
    if (runTimer) runTimer->OnStartRun(lastRoundsLimit ? lastRoundsTimeLimit : static_cast<float>(limit), false);
}

void VersusControl::ShowRunClock() {
    if (HasAuthority() && Modifiers::GetInstance().PostDeathBehavior() == PostDeathBehaviors::Agony) {
        CheckAgonyTimeLimit();
    }
    if (digitalClockInstance && digitalClockInstance->Visible()) digitalClockInstance->ShowSecondsAsTime(runTime);
}

// Looks up the goal block by the flag the character last touched and falls back to the level's own
// goal. The result can be null, so callers test it.
Object* VersusControl::GoalReachedBy(const Character& character) const {
    if (Ref<GoalBlock> goal = LevelLayout->GetGoalBlockByID(character.LastFlagID)) return &goal->GetObject();
    return LevelLayout->Goal;
}

// Recounts all characters from scratch each frame, so the totals never drift. A character still
// running raises players alone. Success is tested before death, so one who reached the goal and
// then died counts as succeeded, which AwardRun later pays as a dead win.
VersusControl::RunCount VersusControl::WatchCharacters() {
    const bool agony = Modifiers::GetInstance().PostDeathBehavior() == PostDeathBehaviors::Agony;
    RunCount count;
    for (const Ref<GamePlayer>& player : PlayerQueue) {
        if (!player || !player->CharacterInstance) {
            Log::Warning("{}", NullCharacterWarning);
            continue;
        }
        ++count.players;
        Character& character = *player->CharacterInstance;
        if (character.Success()) {
            ++count.succeeded;
            EnterWinOrder(*player);
            // Being a camera target marks an arrival that has not been handled yet. Since the
            // target is removed just below, the dance timer starts once per character instead of
            // being restarted every frame.
            if (!MainCamera->HasTarget(character)) continue;
            danceTimer = DanceTime;
            MainCamera->RemoveTarget(character);
            if (!MainCamera->AnyPlayersTracked()) MainCamera->ForceShowAllPlayer(true);
            if (ZoomCamera::LocalOnly() && !character.HasAuthority()) continue;
            if (Object* goal = GoalReachedBy(character)) MainCamera->AddTarget(*goal);
        } else if (character.Dead()) {
            bool leavesView = !character.isGhost;
            if (!agony) {
                ++count.failed;
            } else {
                // Under agony a dead character can still be moving, so it counts as failed only
                // when its agony timer has run out, and it stays in view until it has settled or
                // fallen into a pit.
                if (character.agonyTimer <= 0) ++count.failed;
                leavesView = leavesView && (character.IsDeadAndSettled() || character.IsDeadAndDiedInPit());
            }
            if (!leavesView || !MainCamera->HasTarget(character)) continue;
            MainCamera->RemoveTarget(character);
            if (!MainCamera->AnyPlayersTracked()) MainCamera->ForceShowAllPlayer(true);
        }
    }
    return count;
}

// Called every frame for each character at the goal, so it must not add anyone twice. It stops at
// the first slot that is empty or already holds the player. With A in slot 0, B skips it and takes
// slot 1; on the next frame both find their own slots again. Players arriving in the same frame
// are ordered by the queue.
void VersusControl::EnterWinOrder(GamePlayer& player) {
    for (Ref<GamePlayer>& slot : winOrder) {
        if (slot && slot != &player) continue;
        slot = &player;
        return;
    }
}

void VersusControl::CountDownArrival() {
    danceTimer -= Time::UnscaledDelta();
    if (danceTimer >= 0) return;
    // The timer rests at exactly zero between arrivals, and EndRun relies on that value to tell
    // that no pause is running.
    danceTimer = 0;
    if (LevelLayout->Goal) MainCamera->RemoveTarget(*LevelLayout->Goal);
    for (const GoalBlock* goal : LevelLayout->goalBlocks) {
        if (goal) MainCamera->RemoveTarget(goal->GetObject());
    }
}

void VersusControl::EndRun(const RunCount& count) {
    // Zero means no arrival pause is under way, for example when the last runner died. A full
    // pause is then started with the goals of the successful characters in view. If the last
    // runner has just arrived, WatchCharacters has already set the timer and the countdown below
    // simply goes on.
    if (danceTimer == 0) {
        danceTimer = DanceTime;
        for (const GamePlayer* player : QueuedPlayers()) {
            const Character* character = player->CharacterInstance;
            if (!character || !character->Success()) continue;
            if (Object* goal = GoalReachedBy(*character)) MainCamera->AddTarget(*goal);
        }
        return;
    }
    danceTimer -= Time::UnscaledDelta();
    if (danceTimer >= 0) return;

    danceTimer = 0;
    if (HasAuthority()) {
        // Points that compare players make sense only with two or more of them; a single player,
        // or none, takes the simpler path.
        if (count.players >= 2)
            AwardRun(count);
        else
            AwardLoneRun();
    }
    const bool mixed = count.failed > 0 && count.succeeded > 0;
    awardPoints = mixed;
    GameEventManager::SendEvent(RoundCompleteEvent{mixed || ScoreKeeper::Instance().AreThereCoinPoints()});
}

// The points

bool VersusControl::Award(PointBlockType type, const GamePlayer& player, bool addImmediate) {
    // The return value tells whether the keeper accepted the point; AwardRun builds the scorecard
    // from it.
    return ScoreKeeper::Instance().AwardPoint(PointBlock(type, player.networkNumber), addImmediate);
}

// Points are normally given only when some succeeded and some failed; if all or none made it, a
// type is paid only when the rules always award it. A solo win needs one success against at least
// two failures, so one of three qualifies but one of two does not.
void VersusControl::AwardRun(const RunCount& count) {
    const GameSettings& rules = GameSettings::GetInstance();
    ScoreKeeper& keeper = ScoreKeeper::Instance();
    const bool awardAll = count.failed > 0 && count.succeeded > 0;
    const bool solo = count.succeeded == 1 && count.failed >= 2;
    const auto allowed = [&](PointBlockType type) { return awardAll || rules.AlwaysAwardPointType(type); };

    bool anyWin = false;
    for (const GamePlayer* player : QueuedPlayers()) {
        const Character* character = player->CharacterInstance;
        if (!character || !character->Success()) continue;
        if (CountsAsDeadWin(*character)) {
            // The |= operator evaluates its right side every time, so the point is awarded even
            // when anyWin is already true. A short-circuiting || would skip the call.
            if (allowed(PointBlockType::winDead)) anyWin |= Award(PointBlockType::winDead, *player, false);
        } else if (allowed(PointBlockType::win)) {
            anyWin |= Award(PointBlockType::win, *player, false);
            RpcIncrementCharacterSuccess(static_cast<int>(character->CharacterSprite));
        }
        if (solo && allowed(PointBlockType::soloWin)) anyWin |= Award(PointBlockType::soloWin, *player, false);
        Log::Info("{} lose streak {} / {}", player->networkNumber, keeper.GetPlayerLoseStreak(player->networkNumber),
                  rules.ComebackStreak);
        if (keeper.IsPlayerInLoseStreak(player->networkNumber) && allowed(PointBlockType::comeback)) {
            anyWin |= Award(PointBlockType::comeback, *player, false);
        }
    }

    // Places go by arrival; only the last place that is tried decides whether the popup speaks of them.
    constexpr std::array places{PointBlockType::first, PointBlockType::second, PointBlockType::third,
                                PointBlockType::fourth};
    // Arrival order counts only with more than two players and more than one success. Two of three
    // arriving is a race, while two of two is not, and then only places that the rules always
    // award are tried.
    const bool race = count.players > 2 && count.succeeded > 1;
    bool racePoints = false;
    for (int place = 0; place < Count(places) && winOrder[place]; ++place) {
        if (race || rules.AlwaysAwardPointType(places[place])) {
            // The award is made before the || below, since writing the call on its right side
            // would skip it once anyWin is true.
            const bool awarded = Award(places[place], *winOrder[place], false);
            racePoints = anyWin || awarded;
        } else if (place == 0) {
            racePoints = false;
        }
    }
    if (!awardAll) keeper.ClearNewPointBlocks();

    // The card is filled before RemoveSpecialPoints is called, so it describes the points as they
    // stand at the end of the award.
    const Scorecard card{
        .AllWin = count.failed == 0,
        .NoWin = count.succeeded == 0,
        .PointsAwarded = anyWin || racePoints || keeper.AreThereNonCoinPoints(),
        .coinPoints = keeper.AreThereCoinPoints(),
        .racePoints = racePoints,
    };
    if (count.failed == count.players) Audio::Post("UI_InGame_NoPointAwarded", GetObject());
    if (count.failed == 0) Audio::Post("UI_InGame_TooEasy", GetObject());
    ShowScorecard(card);
    RpcShowScorecardMessage(card.AllWin, card.NoWin, card.PointsAwarded, card.coinPoints, card.racePoints);
    keeper.RemoveSpecialPoints();
    RpcShowScoreboard(ShowScoreTime, awardAll, !awardAll);
}

// Pays win or winDead without asking whether others failed, and passes true for addImmediate.
// Solo, comeback and place points are left out, and no scorecard is shown. With no successful
// character the scoreboard still follows.
void VersusControl::AwardLoneRun() {
    for (const GamePlayer* player : QueuedPlayers()) {
        const Character* character = player->CharacterInstance;
        if (!character || !character->Success()) continue;
        if (CountsAsDeadWin(*character)) {
            Award(PointBlockType::winDead, *player, true);
        } else {
            Award(PointBlockType::win, *player, true);
            RpcIncrementCharacterSuccess(static_cast<int>(character->CharacterSprite));
        }
    }
    ScoreKeeper::Instance().RemoveSpecialPoints();
    RpcShowScoreboard(ShowScoreTime, false, false);
}

// Runs that drag on

void VersusControl::CheckAgonyTimeLimit() {
    const Modifiers& mods = Modifiers::GetInstance();
    // The countdown lasts at least one second, even when the modifier is zero or negative.
    const float limit = static_cast<float>(std::max(mods.agonyTimeLimit, 1));
    const float timeLeft = runTimer ? runTimer->TimeLeft() : 0;
    const bool noClock = GameSettings::GetInstance().RunTimerLimit == 0 && timeLeft <= 0;
    // Starting the countdown makes sense only if it would end before the run clock does. With a
    // limit of 10 and 8 seconds left, the normal clock is sooner and nothing is triggered.
    if (runStarted && (timeLeft > limit || noClock)) {
        int finished = 0;
        int running = 0;
        int players = 0;
        for (const GamePlayer* player : QueuedPlayers()) {
            const Character* character = player->CharacterInstance;
            if (!character) continue;
            ++players;
            if (character->Success()) {
                ++finished;
            } else if ((!character->Dead() && !character->Dying()) || player->lives >= 1) {
                // A player with lives left still counts as running even when dead. Someone dead
                // but still in agony falls into neither group and shows up only in players.
                ++running;
            } else if ((character->IsDeadAndSettled() && character->agonyTimer == 0) ||
                       character->IsDeadAndDiedInPit()) {
                ++finished;
            }
        }
        // True when nobody is properly running, someone has finished, and at least one is still in
        // agony. With three players, one at the goal, one settled and one still hopping, finished
        // is 2 and players is 3, so it triggers.
        if (running == 0 && finished >= 1 && finished != players && !AgonoyTimerLimitTriggered) {
            AgonoyTimerLimitTriggered = true;
            AgonyTimeLimitTimer = static_cast<float>(mods.agonyTimeLimitInvisible);
        }
    }
    // Two stages follow: a hidden delay of agonyTimeLimitInvisible, then a countdown of limit
    // seconds on the run timer. The flags let each stage start once per run.
    if (!AgonoyTimerLimitTriggered || AgonyFinalCountDownStarted) return;
    AgonyTimeLimitTimer -= Time::Delta();
    if (AgonyTimeLimitTimer >= 0) return;
    AgonyFinalCountDownStarted = true;
    Log::Warning("Starting Dead Hop Run Limit");
    if (runTimer) runTimer->OnStartRun(limit, true);
    RpcTriggerAgonyRunTimer(limit);
}

void VersusControl::OnRunTimerLimitReached() {
    if (HasAuthority()) RpcRunTimerHit();
}

bool VersusControl::IsRunClockTripped() const {
    return runTimer && runTimer->Tripped();
}

// Players who have stopped playing

void VersusControl::KickIdlePlayers() const {
    // Runs every frame in online games. The side with authority kills an idle character, and the
    // dying and dead tests stop it from doing so again. Any other machine looks only at its own
    // players and asks to have them removed.
    const LobbyManager& session = *LobbyManager::instance();
    if (!session.IsInOnlineGame()) return;
    for (const LobbyPlayer* slot : session.GetLobbyPlayers()) {
        if (!slot || !slot->LocalPlayer) continue;
        if (HasAuthority()) {
            Character* character = slot->LocalPlayer->PlayerCharacter();
            if (!character || character->Dying() || character->Dead() || !character->HasExceededAFKLimit()) continue;
            character->KillCharacter(DeathCause::Of(DeathKind::Idle), false, 0, false);
        } else if (slot->IsLocalPlayer()) {
            const Ref<GamePlayer> player = session.PlayerTracker->GetGamePlayer(slot->networkNumber);
            if (!player || player->WasKicked || !player->CharacterInstance) continue;
            if (!player->CharacterInstance->HasExceededAFKLimit()) continue;
            // Set before the request goes out, so the next frames skip this player and the request
            // is not sent again.
            player->WasKicked = true;
            player->CharacterInstance->CmdIShouldBeKicked(KickReasons::AFK);
        }
    }
}

// Remote calls

void VersusControl::RpcRunTimerHit() {
    REMOTE_CALL(RpcRunTimerHit);
    for (const GamePlayer* player : Scene::FindAll<GamePlayer>()) {
        if (player->CharacterInstance) player->CharacterInstance->OnRunTimerHit();
    }
}

void VersusControl::RpcTriggerAgonyRunTimer(float time) {
    REMOTE_CALL(RpcTriggerAgonyRunTimer, time);
    // The side with authority started its timer in CheckAgonyTimeLimit before making this call, so
    // starting it here would set the countdown back.
    if (HasAuthority() || !runTimer) return;
    runTimer->OnStartRun(time, true);
}

void VersusControl::RpcIncrementCharacterSuccess(int characterSpriteNumber) {
    REMOTE_CALL(RpcIncrementCharacterSuccess, characterSpriteNumber);
    // The sprite number is compared with the picked animal of the local players, so both must use
    // the same numbering. A machine where nobody picked that animal changes nothing.
    if (SaveFileData* save = SaveOfLocalAnimal(LocalPlayers(), characterSpriteNumber)) {
        save->IncrementStat(Stats::CharacterSuccess, characterSpriteNumber);
    }
}

void VersusControl::RpcIncrementCharacterWins(int characterSpriteNumber) {
    REMOTE_CALL(RpcIncrementCharacterWins, characterSpriteNumber);
    if (SaveFileData* save = SaveOfLocalAnimal(LocalPlayers(), characterSpriteNumber)) {
        save->IncrementStat(Stats::CharacterWins, characterSpriteNumber);
    }
}

void VersusControl::RpcBackToBasicAchievement(int networkNumber) {
    REMOTE_CALL(RpcBackToBasicAchievement, networkNumber);
    for (const GamePlayer* player : LocalPlayers()) {
        // The call names one player by network number, so only a machine where that player is
        // local unlocks the achievement.
        if (player->networkNumber != networkNumber) continue;
        SaveFileData* save = StatTracker::Instance().GetSaveFileDataForLocalPlayer(player->localNumber, true);
        if (save) AchievementChecker::Instance().Back_to_the_Basics_AchievementUnlock(*save);
    }
}

}  // namespace brambleton
