/*
 * Starts a challenge run, either after a countdown that runs on all peers or after a shorter wait
 * for a lone player. Both paths set countingDown, wait in a routine, clear the flag and end in
 * startRun, which shows the clock and status row, frees the local characters and resets the level.
 * The flags runStarted, countingDown and startAsked together keep a second start out. Clients can
 * later bring their run time into line with the host's.
 */
#include "engine/audio/audio.h"
#include "engine/net/net_call.h"
#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/players/player.h"
#include "game/hud/banners/round_banners.h"
#include "game/hud/count_down_start.h"
#include "game/hud/status/digital_clock.h"
#include "game/hud/status/player_status_display.h"
#include "game/match/challenge/challenge_control.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "game/stage/camera/zoom_camera.h"

namespace brambleton {
namespace {

constexpr float CountdownBuffer = 0.5f;  // Seconds before the countdown, for the call to reach every peer.
constexpr float SecondsPerCount = 0.5f;

}  // namespace

/// Only the first ready message of an attempt counts, and only while its players stand at the start: a late or
/// repeated one would start a second countdown and reset the level under the runners.
void ChallengeControl::OnPlayerReadyToStart() {
    if (Phase() != GamePhase::PLAY || runStarted || countingDown || startAsked) return;
    startAsked = true;
    RpcTriggerStartCountdown(OnlineCountdownTime);
}

void ChallengeControl::RpcTriggerStartCountdown(int countdownTime) {
    REMOTE_CALL(RpcTriggerStartCountdown, countdownTime);
    countingDown = true;
    if (readyMessageInstance) readyMessageInstance->Hide(false);
    // A client has lost the travel time of the call already, so it waits that much less: with a
    // ping of 0.12 the host waits 0.5 seconds and the client 0.38, and their counts begin
    // together. At 0.5 or more the buffer is not positive and waitForCountdown skips the wait.
    const float buffer =
        HasAuthority() ? CountdownBuffer : CountdownBuffer - LobbyManager::instance()->GetAveragePingToServer();
    StartRoutine(waitForCountdown(countdownTime, buffer));
}

Routine ChallengeControl::waitForCountdown(int countdownTime, float buffer) {
    if (buffer > 0) co_await RealSeconds(buffer);
    if (countDownStartInstance) {
        countDownStartInstance->StartCountDown(countdownTime, countDownStart::TimerMessage::STARTING, SecondsPerCount);
    }
    // The overlay gets the same length per count, so display and wait end together: a count of 3
    // takes 1.5 seconds. The run starts on time even without an overlay.
    co_await RealSeconds(SecondsPerCount * static_cast<float>(countdownTime));
    if (countDownStartInstance) countDownStartInstance->Hide(false);
    countingDown = false;
    startRun(false);
}

void ChallengeControl::TriggerSinglePlayerStart() {
    // Set before the routine begins, so that a ready message during the wait is dropped by
    // OnPlayerReadyToStart.
    countingDown = true;
    if (readyMessageInstance) readyMessageInstance->Hide(false);
    StartRoutine(waitForSinglePlayerStart(singlePlayerDelayTime));
}

/// A lone player may cut the wait short with a fresh jump.
Routine ChallengeControl::waitForSinglePlayerStart(float delay) {
    zoomIn();
    MainCamera->ZipToTarget(CameraResetSpeed, CameraResetZoomSpeed);

    // Every way out of this routine ends here, so a failed look-up starts the run at once instead
    // of leaving countingDown set.
    const auto start = [this] {
        countingDown = false;
        startRun(true);
    };
    const std::vector<Ref<LobbyPlayer>> slots = LobbyManager::instance()->GetLobbyPlayers();
    const LobbyPlayer* first = slots.empty() ? nullptr : slots.front().Get();
    if (!first) {
        Log::Error("Could not find first player");
        co_return start();
    }
    if (!first->LocalPlayer) {
        Log::Error("Could not find LocalPlayer");
        co_return start();
    }
    const Ref<Character> character = first->LocalPlayer->PlayerCharacter();
    if (!character) {
        Log::Error("Local player has no character");
        co_return start();
    }

    const float startedAt = Time::Unscaled();
    // A jump held since before the wait does not count: the button must be seen up once before a
    // press ends the delay.
    bool released = false;
    while (Time::Unscaled() - startedAt < delay) {
        if (!character) break;
        if (!character->Input().jump) released = true;
        if (released && character->Input().jumpDown) break;
        co_await NextFrame();
    }
    start();
}

void ChallengeControl::startRun(bool singlePlayer) {
    // The match may have stopped while the routine slept; runStarted then stays false.
    if (HasStopped()) return;
    if (digitalClockInstance) digitalClockInstance->Show();
    if (statusDisplayInstance) statusDisplayInstance->FadeToAlpha(1);
    if (readyMessageInstance) readyMessageInstance->Hide(false);
    for (const GamePlayer* player : QueuedPlayers()) {
        if (player->CharacterInstance) MainCamera->AddTarget(*player->CharacterInstance);
    }
    for (const GamePlayer* player : LocalPlayers()) {
        Character* character = player->CharacterInstance;
        if (!character) continue;
        character->Waiting = false;
        character->Enable(true);
        character->SetOnGround(true);
        if (character->Input().jump) character->ForceJump();
    }
    // The single-player path has moved the camera already, at the start of its wait.
    if (!singlePlayer) {
        zoomIn();
        MainCamera->ZipToTarget(CameraResetSpeed, CameraResetZoomSpeed);
    }
    GameEventManager::SendEvent(LevelResetEvent{});
    Log::Info("Resetting Everything");
    ActivateBlocks();
    Audio::Post("UI_InGame_Go", GetObject());
    runStarted = true;
}

void ChallengeControl::RpcResyncRunTime(float hostRunTime) {
    REMOTE_CALL(RpcResyncRunTime, hostRunTime);
    if (HasAuthority()) return;
    // The host's figure is old on arrival, so the ping is added: 12.0 sent with a ping of 0.08
    // becomes 12.08.
    runTime = hostRunTime + LobbyManager::instance()->GetAveragePingToServer();
}

}  // namespace brambleton
