/*
 * Carries an attempt from the spawn to its verdict. ToPlayMode places the characters and starts a
 * routine that waits for the last attempt's states to clear. DoPlayMode then holds everybody at
 * the start until runStarted is set, after which it counts arrivals and deaths and moves the
 * clock. Once the two counts add up to the queue, EndAttempt takes over frame by frame, using
 * danceTimer to remember how far it is. Every peer counts for itself, but slot states, clock
 * resyncs, kicks, retries and results come from the host.
 */
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/core/players/player.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/state/game_state.h"
#include "game/core/types/tablet_rule.h"
#include "game/hud/banners/round_banners.h"
#include "game/hud/scoreboards/challenge_scoreboard.h"
#include "game/hud/status/digital_clock.h"
#include "game/input/input_event.h"
#include "game/match/challenge/challenge_control.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/match_messages.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "game/net/players/network_player_tracker.h"
#include "game/pieces/goal_block.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/stage/effects/smoke_pool.h"
#include "game/stage/level.h"

namespace brambleton {
namespace {

constexpr float PuffScale = 0.5f;
constexpr float FailFadeSeconds = 1.0f;
constexpr float RecoverFadeSeconds = 0.5f;
constexpr float NobodyArrivedPause = 0.1f;  // Seconds with the start in view, after an attempt in which all died.

bool UnderAgony() {
    return Modifiers::GetInstance().PostDeathBehavior() == PostDeathBehaviors::Agony;
}

void StopTracking(ZoomCamera& camera, const Character& character) {
    camera.RemoveTarget(character);
    // With the last tracked player gone the camera has nobody to follow, so it is told to show all
    // of them. ToPlayMode switches this off again.
    if (!camera.AnyPlayersTracked()) camera.ForceShowAllPlayer(true);
}

}  // namespace

// Entering an attempt

void ChallengeControl::ToPlayMode() {
    if (Phase() != GamePhase::PLAY) Audio::Post("Plateform_Phase", GetObject());
    GameControl::ToPlayMode();
    MainCamera->ForceShowAllPlayer(true);

    const std::vector<Ref<GamePlayer>> players = QueuedPlayers();
    const bool sideBySide = Modifiers::GetInstance().PlayerPlayerCollisions();
    for (const GamePlayer* player : players) {
        Character* character = player->CharacterInstance;
        if (!character) continue;
        character->Enable(true);
        character->Waiting = true;
        // If players can collide they are spread out, order 2 of 4 standing at 0.5; otherwise they
        // all appear at position 0.
        const float position =
            sideBySide ? static_cast<float>(player->TurnOrder) / static_cast<float>(Count(players)) : 0.0f;
        LevelLayout->SpawnCharacter(*character, position);
        SmokePool::Instance().SpawnSmoke(SmokeType::POOF, character->GetObject().Position(), PuffScale);
        MainCamera->AddTarget(*character);
        if (HasAuthority()) RpcSetSlotStatus(player->networkNumber, SlotState::ALIVE);
    }

    // All characters are camera targets again, so the forced view can end.
    MainCamera->ForceShowAllPlayer(false);
    zoomIn();
    Audio::Post("UI_InGame_Ready", GetObject());
    // Set before the routine starts, because the routine is what clears it. Until then DoPlayMode
    // neither counts characters nor moves the clock.
    waitingForCharacters = true;
    runStarted = false;
    startAsked = false;
    DyingCharacters.clear();
    StartRoutine(waitForCharacters());
    if (Modifiers::GetInstance().AppliedAndNonDefault()) {
        GameEventManager::SendEvent(ModifiersChangedEvent{TabletRule::None});
    }
}

/// The characters of the last attempt may still stand at the goal or lie dead for a frame or two, until their resets
/// have come back from their owners.
Routine ChallengeControl::waitForCharacters() {
    bool settled = false;
    while (!settled) {
        // Counting a character that is still at the goal or dead from last time could end the new
        // attempt at once. The loop gives up at least one frame even if everyone is settled at the
        // first look.
        settled = !AnyQueuedCharacterAtGoalOrDead();
        co_await NextFrame();
    }
    if (scoreboardInstance) scoreboardInstance->ResetRound();
    Log::Info("Done waiting for characters");
    waitingForCharacters = false;
}

// One frame of an attempt

void ChallengeControl::DoPlayMode() {
    GameControl::DoPlayMode();
    // On the frame where Accept goes down the start is asked for, and on all others the characters
    // are put back.
    if (postSetupStart && !runStarted) {
        if (accept.down)
            AskToStart();
        else
            HoldAtStart();
    }
    if (digitalClockInstance) digitalClockInstance->ShowSecondsAsTime(runTime);
    if (!waitingForCharacters) {
        CountCharacters();
        if (runStarted) {
            // Tested before the frame is added, so the clock stops at the moment the last player
            // arrived or died. The return also skips the idle check below, which EndAttempt makes
            // itself.
            if (atGoal + deadCount == Count(QueuedPlayers())) return EndAttempt();
            const float frame = Time::UnscaledDelta();
            runTime += frame;
            // Only the host adds to lastResync, as the authority test comes first. With an
            // interval of 1 second and frames of 0.25, every fourth frame sends the clock.
            if (HasAuthority() && (lastResync += frame) >= HostResyncInterval) {
                lastResync = 0;
                RpcResyncRunTime(runTime);
            }
            // Matters when EndAttempt had begun but the counts then fell short again, for instance
            // because a dead character came back. The pause runs down to 0, which is what
            // EndAttempt takes as not yet begun.
            danceTimer = std::max(danceTimer - frame, 0.0f);
        }
    }
    KickIdlePlayers();
}

/// Until the run starts, everybody stands at the start with the clock at nought, put back there every frame.
void ChallengeControl::HoldAtStart() {
    // Not shown during the countdown, when the players have already said that they are ready.
    if (readyMessageInstance && !countingDown && !readyMessageInstance->Visible()) {
        readyMessageInstance->Show(GameState::GetInstance().currentSnapshotInfo.snapshotCode.empty());
    }
    const std::vector<Ref<GamePlayer>> players = QueuedPlayers();
    for (const GamePlayer* player : players) {
        Character* character = player->CharacterInstance;
        if (!character) continue;
        character->Waiting = true;
        if (scoreboardInstance) scoreboardInstance->SetPlayerEndTime(player->networkNumber, 0);
        LevelLayout->SpawnCharacter(*character,
                                    static_cast<float>(player->TurnOrder) / static_cast<float>(Count(players)));
    }
    if (retryMessageInstance) retryMessageInstance->Pause();
    runTime = 0;
    // Cleared on every held frame, so nothing from the last attempt reaches the new one. The first
    // times are kept with try_emplace, and a leftover entry would block the new time.
    playerEndTimes.clear();
    playerDieTimes.clear();
    coinsAtGoal.clear();
    if (digitalClockInstance) {
        digitalClockInstance->Reset();
        digitalClockInstance->SetColor(Color::White);
    }
}

void ChallengeControl::AskToStart() {
    // Accept may belong to the pause menu or the book, and during the wait or a countdown a second
    // start must not be asked for.
    if (paused || IsBookShown() || waitingForCharacters || countingDown) return;
    // A lone player needs no agreement and starts without a message; with more, the host decides
    // when the countdown begins.
    if (Count(QueuedPlayers()) == 1) return TriggerSinglePlayerStart();
    Net::SendToHost(MsgPlayerReadyToStart{});
}

void ChallengeControl::CountCharacters() {
    const bool agony = UnderAgony();
    // Recounted from nought each frame, so a character that comes back to life drops out of the
    // count by itself.
    atGoal = deadCount = 0;
    int dying = 0;
    int retrying = 0;
    for (const Ref<GamePlayer>& player : PlayerQueue) {
        if (!player || !player->CharacterInstance) {
            Log::Warning(
                "Null character found. Make sure DoPlayMode doesn't run after player objects have been "
                "destroyed");
            continue;
        }
        Character& character = *player->CharacterInstance;
        const int number = player->networkNumber;
        if (character.Success()) {
            ++atGoal;
            // Being a camera target doubles as the mark that this arrival is still new.
            // StopTracking removes it, so the result and the slot are set once.
            if (MainCamera->HasTarget(character)) {
                StopTracking(*MainCamera, character);
                SetResult(number, true, character.CoinsCollected);
                if (HasAuthority()) RpcSetSlotStatus(number, SlotState::SUCCESS);
                playerEndTimes.try_emplace(number, runTime);
            }
        } else if (character.Dead()) {
            // Decides who no longer holds up the end. Under agony a dead character counts when its
            // timer has run out; otherwise a body counts at once, but a ghost only after asking to
            // retry.
            const bool counts = agony ? character.agonyTimer <= 0 : !character.isGhost || character.WantsToRetry;
            if (counts) ++deadCount;
            // Stricter than the count above: a ghost is never settled, so it stays in view and
            // gets no result here even when it counts as dead.
            const bool settled =
                !character.isGhost && (!agony || character.IsDeadAndSettled() || character.IsDeadAndDiedInPit());
            if (settled) {
                if (MainCamera->HasTarget(character) && character.agonyTimer <= 0) {
                    StopTracking(*MainCamera, character);
                    // Dying after reaching the goal takes the coins away again, since SetResult
                    // erases the entry for anyone not alive.
                    SetResult(number, false, 0);
                    playerDieTimes.try_emplace(number, runTime);
                }
                // The exchange hands back the old value, so the fade starts with the first failure
                // and is not restarted on later frames.
                if (!std::exchange(runFailed, true)) FadeClockTo(FailColor, FailFadeSeconds);
            }
        } else if (character.Dying()) {
            ++dying;
            if (!std::exchange(runFailed, true)) FadeClockTo(FailColor, FailFadeSeconds);
        }
        // DyingCharacters remembers whose death has been handled, so the slot changes once. A
        // player who already asked to retry keeps that sign instead of DEAD.
        if (character.Dying() && std::ranges::find(DyingCharacters, player) == DyingCharacters.end()) {
            if (HasAuthority() && !character.WantsToRetry) RpcSetSlotStatus(number, SlotState::DEAD);
            DyingCharacters.push_back(player);
        }
        if (character.WantsToRetry) ++retrying;
    }

    // Shown while fewer have asked than lie dead, as with two dead and one wish among three
    // players. Someone alone gets no such hint.
    if (retryMessageInstance && retrying < deadCount && Count(QueuedPlayers()) >= 2) retryMessageInstance->Show();
    // When nobody is dead or dying any more, the clock turns white and a later death can colour it
    // again.
    if (deadCount == 0 && dying == 0 && runFailed) {
        FadeClockTo(Color::White, RecoverFadeSeconds);
        runFailed = false;
    }
}

// Called as a character settles, so runTime is that player's own time. coinsAtGoal holds only
// those who arrived, which is what CreditCoins relies on.
void ChallengeControl::SetResult(int networkNumber, bool alive, int coins) {
    if (alive) {
        coinsAtGoal[networkNumber] = coins;
    } else {
        coinsAtGoal.erase(networkNumber);
    }
    if (!scoreboardInstance) return;
    scoreboardInstance->SetPlayerEndTime(networkNumber, runTime);
    scoreboardInstance->SetPlayerAlive(networkNumber, alive);
    if (alive) scoreboardInstance->SetPlayerCoins(networkNumber, coins);
}

void ChallengeControl::FadeClockTo(Color color, float seconds) {
    if (digitalClockInstance) digitalClockInstance->FadeToColor(color, seconds);
}

/// Everybody is at the goal or dead: a short look at how it went, then a retry or the result.
void ChallengeControl::EndAttempt() {
    const std::vector<Ref<GamePlayer>> players = QueuedPlayers();
    // 0 means that the pause has not begun, so this part runs on the first frame only. After a
    // pause of 0.1 with frames of 0.04, the timer reads 0.06, 0.02 and -0.02, and the fourth frame
    // goes on to the verdict.
    if (danceTimer == 0) {
        if (atGoal == 0) {
            danceTimer = NobodyArrivedPause;
            if (LevelLayout->StartPoint) LevelLayout->AddZoomedOutCameraTarget(*MainCamera, *LevelLayout->StartPoint);
            return;
        }
        // One death is enough to deny this, however many arrived. It is not taken back by later
        // attempts.
        if (deadCount == 0) everSucceeded = true;
        danceTimer = DanceTime;
        for (const GamePlayer* player : players) {
            const Character* character = player->CharacterInstance;
            if (!character || !character->Success()) continue;
            // The level's main goal is the fallback for a flag id that matches no goal block.
            Object* goal = LevelLayout->Goal.Get();
            if (Ref<GoalBlock> block = LevelLayout->GetGoalBlockByID(character->LastFlagID)) goal = &block->GetObject();
            if (goal) LevelLayout->AddZoomedOutCameraTarget(*MainCamera, *goal);
        }
        return;
    }
    danceTimer -= Time::UnscaledDelta();
    if (danceTimer >= 0) return;
    // Back to 0, so that the end of the next attempt starts with its own pause.
    danceTimer = 0;

    const auto wantsRetry = [](const GamePlayer* player) {
        return player->CharacterInstance && player->CharacterInstance->WantsToRetry;
    };
    // One wish is enough to skip the result for everybody. Clients do not act on wishes they see;
    // they wait for the host's call.
    if (HasAuthority() && std::ranges::any_of(players, wantsRetry)) {
        nextPhase = GamePhase::PLACE;
        RpcTriggerRetry();
        return;
    }
    if (atGoal == 0 && LevelLayout->StartPoint) MainCamera->AddTarget(*LevelLayout->StartPoint);
    if (HasAuthority()) {
        cumulativeTime = 0;
        for (const GamePlayer* player : players) {
            // An arrival time goes before a death time, and a player with neither adds nothing.
            // One arriving at 10.5 and another dying at 7.25 make 17.75.
            if (auto end = playerEndTimes.find(player->networkNumber); end != playerEndTimes.end()) {
                cumulativeTime += end->second;
            } else if (auto death = playerDieTimes.find(player->networkNumber); death != playerDieTimes.end()) {
                cumulativeTime += death->second;
            }
        }
        // The attempt is a success only if nobody died: three at the goal and one dead is still a
        // failure.
        RpcShowScoreboard(runTime, cumulativeTime, deadCount == 0);
    }
    GameEventManager::SendEvent(RoundCompleteEvent{true});
    KickIdlePlayers();
}

void ChallengeControl::KickIdlePlayers() const {
    if (!HasAuthority()) return;
    LobbyManager& session = *LobbyManager::instance();
    for (const LobbyPlayer* slot : session.GetLobbyPlayers()) {
        if (!slot) continue;
        // Characters played on the host's machine cannot be kicked, so idling kills them instead;
        // one already dying or dead is left alone.
        if (slot->LocalPlayer) {
            Character* character = slot->LocalPlayer->PlayerCharacter();
            if (!character || character->Dying() || character->Dead() || !character->HasExceededAFKLimit()) continue;
            character->KillCharacter(DeathCause::Of(DeathKind::Idle), false, 0, false);
        } else if (session.PlayerTracker) {
            const Ref<GamePlayer> player = session.PlayerTracker->GetGamePlayer(slot->networkNumber);
            // WasKicked keeps the kick from being sent again on each frame until the player is
            // gone.
            if (!player || player->WasKicked || !player->CharacterInstance) continue;
            if (player->CharacterInstance->HasExceededAFKLimit()) {
                session.IssueKickMessage(slot->networkNumber, KickReasons::AFK);
            }
        }
    }
}

// Looking around before a run

void ChallengeControl::ReceiveEvent(InputEvent& event) {
    GameControl::ReceiveEvent(event);
    // Looking around is for the time before the run, and only a change of the button counts, not
    // each frame it is held.
    if (Phase() != GamePhase::PLAY || runStarted || event.PlayerBitMask <= 0 || !event.Changed) return;
    if (event.Key != InputKey::Zoom && event.Key != InputKey::LeftTrigger) return;
    // Pressing widens the view and letting go narrows it again.
    if (event.Valueb)
        zoomOut();
    else
        zoomIn();
}

void ChallengeControl::zoomOut() {
    LevelLayout->AddStartAndGoalsToCameraTargets(*MainCamera);
}

// Undoes zoomOut. ToPlayMode calls it too, so each attempt opens without the start and goals as
// targets.
void ChallengeControl::zoomIn() {
    LevelLayout->RemoveStartAndGoalsFromCameraTargets(*MainCamera);
}

}  // namespace brambleton
