/*
 * Builds the challenge mode's overlays, enters the players, and runs the short reset between two
 * attempts. SetupStart makes the overlays first, because the later steps write into them. After
 * that the work is driven by phase: DoStart and DoPlaceMode count a delay down and then set
 * nextPhase, with the host choosing and clients waiting for its calls. Overlays come from optional
 * templates, so an instance can be empty and is tested before it is used. Events about leaving
 * players, pauses, retries and readiness all come in through handleEvent.
 */
#include "game/match/challenge/challenge_control.h"

#include "engine/audio/audio.h"
#include "engine/net/net_call.h"
#include "engine/render/camera.h"
#include "engine/scene/frame/time.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "engine/system/math/random.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/network_events.h"
#include "game/hud/banners/round_banners.h"
#include "game/hud/count_down_start.h"
#include "game/hud/scoreboards/challenge_scoreboard.h"
#include "game/hud/status/coin_status_display.h"
#include "game/hud/status/digital_clock.h"
#include "game/menus/book/inventory_book.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/match_messages.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/online/matchmaking/matchmaking_lobby.h"
#include "game/pieces/items/coin.h"
#include "game/platform/analytic_event.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/stage/grid/graphpaper.h"

namespace brambleton {

REGISTER_COMPONENT(ChallengeControl);

namespace {

constexpr float ResetSeconds = 0.3f;          // The PLACE phase between two attempts.
constexpr int MatchProgressOfAnAttempt = 50;  // A challenge has no end to go towards.

}  // namespace

// An overlay template that is left unset makes CreateOverlay return an empty reference, and the
// mode then runs without that overlay.
void ChallengeControl::Describe(Fields& fields) {
    GameControl::Describe(fields);
    fields.Required("CameraResetSpeed", CameraResetSpeed);
    fields.Required("CameraResetZoomSpeed", CameraResetZoomSpeed);
    fields.Required("OnlineCountdownTime", OnlineCountdownTime);
    fields.Required("HostResyncInterval", HostResyncInterval);
    fields.Optional("singlePlayerDelayTime", singlePlayerDelayTime);
    fields.Optional("FailColor", FailColor);
    fields.Optional("DigitalClockTemplate", DigitalClockTemplate);
    fields.Optional("ReadyMessageTemplate", ReadyMessageTemplate);
    fields.Optional("ScoreboardTemplate", ScoreboardTemplate);
    fields.Optional("CountDownStartTemplate", CountDownStartTemplate);
    fields.Optional("statusDisplayTemplate", statusDisplayTemplate);
    fields.Optional("coinDisplayTemplate", coinDisplayTemplate);
    fields.Optional("RetryMessageTemplate", RetryMessageTemplate);
}

void ChallengeControl::ChangeListener(bool adding) {
    GameControl::ChangeListener(adding);
    GameEventManager::ChangeListener<GamePlayerRemovedEvent>(this, adding);
}

void ChallengeControl::handleEvent(const GameEvent& event) {
    // The host's board closing closes everyone's.
    const auto* board = event.As<ScoreboardEvent>();
    // Worked out before GameControl sees the event, so that it rests on `scoreboard` as it stood
    // when the event came. The event that RpcTriggerRetry sends has AfterTally set and so does not
    // count as a result being closed.
    const bool resultClosed = board && !board->Showing && !board->AfterTally && scoreboard;
    GameControl::handleEvent(event);
    if (resultClosed && HasAuthority()) RpcHideScoreboard();
    if (auto* removed = event.As<GamePlayerRemovedEvent>()) {
        OnPlayerRemoved(removed->PlayerNetworkNumber);
    } else if (auto* pause = event.As<PauseEvent>()) {
        // Pausing must not be a way to a better time.
        if (pause->Paused && runStarted) runTime += Random().Range(0.02f, 0.05f);
    } else if (!HasAuthority()) {
        // The branches above run on every peer; the wishes to retry and to start below are for the
        // host alone to judge.
        return;
    } else if (auto* retry = MessageIn<MsgPlayerWantsToRetry>(event)) {
        OnRetryWish(retry->networkNumber);
    } else if (MessageIn<MsgPlayerReadyToStart>(event)) {
        OnPlayerReadyToStart();
    }
}

// While the book is open, AskToStart ignores Accept.
bool ChallengeControl::IsBookShown() const {
    return invBookInstance && invBookInstance->Visible;
}

// The set-up

void ChallengeControl::SetupStart(GameMode mode) {
    GameControl::SetupStart(mode);
    Log::Info("Setting up Challenge Mode");
    CreateInventoryBook();
    // Comes before SetUpPlayers, which enters the players into the board and the status display,
    // and before StartLevelInfoQueries, which fills the board at once when there is no back end.
    CreateOverlays();
    SetUpPlayers();
    StartLevelInfoQueries();
    if (graphPaper) graphPaper->GetObject().SetActive(false);
    NotifySetupStartDone();
}

// Hangs the overlay under the UI camera and puts it at that parent's origin. Callers assign and
// test the result in one condition, so a missing template just skips their block.
template <class Overlay>
Ref<Overlay> ChallengeControl::CreateOverlay(const Template<Overlay>& overlay) const {
    if (!overlay) return {};
    Ref<Overlay> made = overlay.Instantiate({.parent = &UICamera->GetObject()});
    made->GetObject().SetLocalPosition(Vec3());
    return made;
}

void ChallengeControl::CreateOverlays() {
    if ((countDownStartInstance = CreateOverlay(CountDownStartTemplate))) countDownStartInstance->Hide(true);

    if ((scoreboardInstance = CreateOverlay(ScoreboardTemplate))) {
        ChallengeScoreboard& board = *scoreboardInstance;
        board.SetBestTimes(0, 0);
        // Counted once, from the coins in the scene at set-up; a coin added later would not be in
        // the total.
        board.TotalCoins = static_cast<float>(Count(Scene::FindAll<Coin>()));
        board.UICamera = UICamera;
        board.SetShowingOnHost(HasAuthority());
        board.challengeController = this;
    }
    if ((statusDisplayInstance = CreateOverlay(statusDisplayTemplate))) {
        statusDisplayInstance->HideAllSlots();
        // One slot for each queued player, so the queue must be filled before the overlays are
        // made.
        statusDisplayInstance->SetSlotCount(Count(QueuedPlayers()));
        statusDisplayInstance->SetAlpha(0);
    }
    if ((coinDisplayInstance = CreateOverlay(coinDisplayTemplate))) {
        coinDisplayInstance->Reset();
        coinDisplayInstance->SetAlpha(0);
    }
    if ((retryMessageInstance = CreateOverlay(RetryMessageTemplate))) retryMessageInstance->Hide(true);
    if ((readyMessageInstance = CreateOverlay(ReadyMessageTemplate))) {
        readyMessageInstance->WaitForPlayer = true;
        readyMessageInstance->SetupForChallengeMode();
        readyMessageInstance->Hide(true);
    }
    if ((digitalClockInstance = CreateOverlay(DigitalClockTemplate))) {
        digitalClockInstance->Reset();
        digitalClockInstance->Hide(true);
    }
}

void ChallengeControl::SetUpPlayers() {
    const std::vector<Ref<GamePlayer>> players = QueuedPlayers();
    const LobbyManager& session = *LobbyManager::instance();
    for (int index = 0; index < Count(players); ++index) {
        GamePlayer& player = *players[index];
        const int number = player.networkNumber;
        if (scoreboardInstance) {
            // The host alone enters the back end ids, and skips a player whose lobby entry is
            // gone.
            if (Ref<LobbyPlayer> lobby = session.GetLobbyPlayer(number); lobby && HasAuthority()) {
                scoreboardInstance->SetPlayerGSID(number, lobby->GSID);
            }
            scoreboardInstance->SetPlayerCharacter(number, player.PickedAnimal);
            if (player.IsLocalPlayer()) scoreboardInstance->AddCursorForPlayer(player);
            if (statusDisplayInstance) {
                // The slot's two sprites come from the board, so it must know the animal first.
                // Without a board the status display gets no slots set up here.
                const ChallengeScoreboard::ChallengePlayer slot = scoreboardInstance->GetPlayer(number);
                statusDisplayInstance->SetupSlot(number, slot.LiveSprite, slot.DeadSprite);
            }
        }
        // Spawning turns this into a share of the player count: with four players, orders 0 to 3
        // give positions 0, 0.25, 0.5 and 0.75.
        player.TurnOrder = index;
    }
}

void ChallengeControl::DoStart() {
    // Unscaled time, so a changed time scale does not stretch the delay.
    startDelayTimer += Time::UnscaledDelta();
    if (startDelayTimer < StartDelay) return;
    Audio::Post("UI_InGame_Level_Start_ZoomIn", GetObject());
    GameEventManager::SendEvent(EndPhaseEvent{GamePhase::START});
    // Clients do not pick the first phase themselves; they go to WAIT.
    nextPhase = HasAuthority() ? StartPhase : GamePhase::WAIT;
    LogCurrentModAndRuleInfo();
}

// The reset between attempts

void ChallengeControl::ToPlaceMode() {
    GameControl::ToPlaceMode();
    if (statusDisplayInstance) statusDisplayInstance->HideAllSlots();
    if (coinDisplayInstance) coinDisplayInstance->Reset();
    for (const GamePlayer* player : QueuedPlayers()) {
        Character* character = player->CharacterInstance;
        // Each peer disables just the characters it plays itself, while the camera drops all of
        // them. ToPlayMode enables them and makes them targets again.
        if (character && player->IsLocalPlayer()) character->Disable(true);
        if (character) MainCamera->RemoveTarget(*character);
        if (HasAuthority()) RpcSetSlotStatus(player->networkNumber, SlotState::ALIVE);
    }
    // CountCharacters uses this list to report each death once, so it has to be empty before the
    // next attempt.
    DyingCharacters.clear();
    // Every reset counts as a round, and sendEndAnalytics reports the total.
    ++roundNumber;
    if (HasAuthority()) {
        if (MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby()) {
            lobby->SetMatchProgress(MatchProgressOfAnAttempt);
        }
    }
    PlaceModeDelay = ResetSeconds;
    MainCamera->unitBuffer = true;
    MainCamera->UseDeadZone = false;
}

void ChallengeControl::DoPlaceMode() {
    GameControl::DoPlaceMode();
    if (!HasAuthority()) return;
    // Once the delay is used up this block is closed, so PLAY is asked for once per reset. With
    // frames of 0.125 seconds, 0.3 goes to 0.175, 0.05 and then -0.075, and the third frame sets
    // the phase.
    if (PlaceModeDelay > 0) {
        PlaceModeDelay -= Time::UnscaledDelta();
        if (PlaceModeDelay <= 0) nextPhase = GamePhase::PLAY;
    }
}

/// The glue and the colliders of the level's own pieces need settling once; the level does not change after that.
void ChallengeControl::AfterAPhysicsStep() {
    if (AttachmentsCheckedOnce) return;
    GameControl::AfterAPhysicsStep();
    AttachmentsCheckedOnce = true;
}

void ChallengeControl::AfterScoreBoard() {
    GameControl::AfterScoreBoard();
    if (scoreboardInstance) scoreboardInstance->Hide(false, true);
}

void ChallengeControl::RpcHideScoreboard() {
    REMOTE_CALL(RpcHideScoreboard);
    // The host set its next phase in RpcShowScoreboard and its own board is what led here. Clients
    // were left without a next phase until now.
    if (HasAuthority()) return;
    nextPhase = GamePhase::PLACE;
    if (scoreboardInstance && scoreboardInstance->Showing()) scoreboardInstance->Hide(false, true);
    scoreboard = false;
}

// Called by the host, so that the slots on every peer show its view of who is alive, dead, at the
// goal or asking to retry.
void ChallengeControl::RpcSetSlotStatus(int playerNetworkNumber, SlotState newState) {
    REMOTE_CALL(RpcSetSlotStatus, playerNetworkNumber, newState);
    if (statusDisplayInstance) statusDisplayInstance->SetSlot(playerNetworkNumber, newState);
}

// Leaving

void ChallengeControl::OnPlayerRemoved(int networkNumber) {
    Log::Info("Player removed from game");
    // Empty references are dropped along with the leaver; the null test must come first, as the
    // number is read through the pointer.
    std::erase_if(DyingCharacters,
                  [&](const GamePlayer* dying) { return !dying || dying->networkNumber == networkNumber; });
    // Without an entry here, CreditCoins pays nothing for the leaver when the result is shown.
    coinsAtGoal.erase(networkNumber);
    if (scoreboardInstance) scoreboardInstance->SetPlayerDisconnected(networkNumber, true);
    // Set directly and not through RpcSetSlotStatus, since the removal is handled on each peer
    // that gets the event.
    if (statusDisplayInstance) statusDisplayInstance->SetSlot(networkNumber, SlotState::DEAD);

    // A coin that the leaver carried stays in the level.
    for (const Ref<Coin>& coin : GetObject().FindAllInChildren<Coin>(Inactive::Include)) {
        coin->GetObject().SetParent(nullptr);
    }
    RemoveFromMatch(networkNumber);
    // Spawn positions divide the turn order by the player count, so old orders do not fit a
    // shorter queue. If order 1 of four leaves, the old order 3 over three players would give 1.0,
    // where the highest should be two thirds.
    resetTurnOrders();
}

// The overlays are children of the UI camera's object and not of this one, so they are destroyed
// by name here.
void ChallengeControl::CleanUpSceneForLoad() {
    GameControl::CleanUpSceneForLoad();
    CheckNullAndDestroy(scoreboardInstance.Get());
    CheckNullAndDestroy(readyMessageInstance.Get());
    CheckNullAndDestroy(countDownStartInstance.Get());
    CheckNullAndDestroy(statusDisplayInstance.Get());
    CheckNullAndDestroy(coinDisplayInstance.Get());
    CheckNullAndDestroy(digitalClockInstance.Get());
    CheckNullAndDestroy(retryMessageInstance.Get());
}

void ChallengeControl::sendEndAnalytics() {
    GameControl::sendEndAnalytics();
    if (HasAuthority()) {
        // Quits include the kicks, so the two are reported apart: 3 quits with 1 kick go out as 1
        // and 2. everSucceeded stays true once a single attempt has brought everyone to the goal.
        AnalyticEvent::MatchEndHostEvent(MatchGuid(), 0, kicks, quits - kicks, Time::SinceSceneLoad(), roundNumber,
                                         everSucceeded);
    }
    // Sent by the host as well, since each peer has its own camera times.
    AnalyticEvent::MatchEndClientEvent(MatchGuid(), ZoomCamera::GlobalCameraTime(), ZoomCamera::LocalCameraTime());
}

}  // namespace brambleton
