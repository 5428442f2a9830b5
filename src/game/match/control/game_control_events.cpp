/*
 * Routes game events and network messages to the match controller. handleEvent picks one branch by
 * the type of the event, passes network messages to HandleMessage and leaves what it does not know
 * to HandleDeviceEvent. Some branches just store a flag or a count for other parts of the
 * controller, while others call on the level, the camera or the players. Several act on one side
 * only, host or client, so the same event can have different effects on different peers.
 */
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/events/player_events.h"
#include "game/core/events/save_events.h"
#include "game/core/players/player.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/cursors/piece_placement_cursor.h"
#include "game/input/controller.h"
#include "game/match/game_control.h"
#include "game/menus/elements/loading_interstitial_splash.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/match_messages.h"
#include "game/net/messages/piece_messages.h"
#include "game/net/messages/rule_messages.h"
#include "game/net/messages/session_messages.h"
#include "game/net/players/game_player.h"
#include "game/pieces/traps/crushers/punching_block.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/stage/level.h"

namespace brambleton {

// One list serves for adding and removing, so the two cannot drift apart. A new branch in
// handleEvent or HandleDeviceEvent needs its event type here as well, or it is not subscribed to.
void GameControl::ChangeListener(bool adding) {
    GameEventManager::ChangeListener<GameStartEvent, PiecePlacedEvent, DestroyPieceEvent, PlayerSucceedEvent,
                                     SoftPauseEvent, PauseEvent, ScoreboardEvent, NetworkMessageReceivedEvent,
                                     NetworkCursorSpawnedEvent, StartPhaseEvent, EndPhaseEvent, HoldRespawnEvent,
                                     DrivingPlayerRemovedEvent, PlatformPlayerRemovedEvent,
                                     QuicksaverLevelFinishedLoading, ControllerConnectionEvent>(this, adding);
}

void GameControl::handleEvent(const GameEvent& event) {
    if (event.Is<NetworkMessageReceivedEvent>()) {
        HandleMessage(event);
    } else if (auto* start = event.As<GameStartEvent>()) {
        if (HasAuthority()) SetupStart(start->GameMode);
    } else if (auto* started = event.As<StartPhaseEvent>()) {
        OnPhaseStarted(started->Phase);
    } else if (auto* ended = event.As<EndPhaseEvent>()) {
        // Undoes what OnPhaseStarted did for START: the camera keeps the start and goals in view
        // for that phase alone.
        if (ended->Phase == GamePhase::START && LevelLayout) {
            LevelLayout->RemoveStartAndGoalsFromCameraTargets(*MainCamera);
        }
    } else if (auto* hold = event.As<HoldRespawnEvent>()) {
        AllowRespawn = !hold->Hold;
    } else if (auto* hardPause = event.As<PauseEvent>()) {
        paused = hardPause->Paused;
    } else if (auto* softPause = event.As<SoftPauseEvent>()) {
        softPaused = softPause->SoftPaused;
    } else if (auto* board = event.As<ScoreboardEvent>()) {
        OnScoreboard(board->Showing, board->AfterTally);
    } else if (auto* placed = event.As<PiecePlacedEvent>()) {
        if (placed->PlacedBlock) RegisterPlacedPiece(*placed->PlacedBlock);
        if (phase != GamePhase::PLAY) AfterOnePhysicsStep = true;
    } else if (auto* destroyed = event.As<DestroyPieceEvent>()) {
        if (destroyed->Piece) OnPieceDestroyed(*destroyed->Piece);
    } else if (auto* spawned = event.As<NetworkCursorSpawnedEvent>()) {
        auto* cursor = dynamic_cast<PiecePlacementCursor*>(spawned->SpawnedCursor);
        // The cast gives null for a null pointer and for other kinds of cursor, so one test covers
        // both.
        if (cursor && !HasAuthority()) FenceIn(*cursor);
    } else if (event.Is<QuicksaverLevelFinishedLoading>()) {
        OnSnapshotRestored();
    } else {
        HandleDeviceEvent(event);
    }
}

void GameControl::HandleDeviceEvent(const GameEvent& event) {
    if (event.Is<DrivingPlayerRemovedEvent>()) {
        Log::Info("Driving player was logged out. Returning to main menu");
        BackToMainMenu();
    } else if (auto* removal = event.As<PlatformPlayerRemovedEvent>()) {
        const Player* player = removal->RemovedPlayer;
        if (player && player->AssociatedGamePlayer()) player->AssociatedGamePlayer()->RemovePlayer();
    } else if (auto* connection = event.As<ControllerConnectionEvent>()) {
        const Player* player = connection->Player;
        // A new connection makes the controller send its input here too; a disconnection passes
        // without effect.
        if (connection->Connected && player && player->UseController()) player->UseController()->AddReceiver(this);
    }
}

// MessageIn gives null unless the event carries that type of message, so at most one branch runs
// and other messages are ignored.
void GameControl::HandleMessage(const GameEvent& event) {
    if (auto* surrogate = MessageIn<MsgNetworkSurrogateSpawned>(event)) {
        BindNetSurrogate(*surrogate);
    } else if (auto* destruction = MessageIn<MsgPieceDestroyed>(event)) {
        OnRemoteDestruction(*destruction);
    } else if (auto* unlock = MessageIn<MsgUnlockAvailable>(event)) {
        ShowUnlock(*unlock);
    } else if (auto* left = MessageIn<MsgNetworkClientDisconnected>(event)) {
        ++quits;
        // Someone who leaves while loading will not report that the snapshot is done, so the
        // number is taken out here; otherwise it would stay in the list. Erasing a number that is
        // not there does nothing.
        std::erase(playerNumbersStillLoadingSnapshot, left->PlayerNetworkNumber);
    } else if (MessageIn<MsgClientKicked>(event)) {
        ++kicks;
    } else if (auto* loaded = MessageIn<MsgSnapshotLoadingDone>(event)) {
        std::erase(playerNumbersStillLoadingSnapshot, loaded->PlayerNetworkNumber);
    } else if (auto* change = MessageIn<MsgSwitchToMode>(event)) {
        GameSettings::GetInstance().SetGameMode(change->toMode);
    } else if (auto* reload = MessageIn<MsgPrepareToReloadScene>(event)) {
        PrepareToReload(*reload);
    } else if (auto* punch = MessageIn<MsgPunchingBlockTriggered>(event)) {
        TriggerPunchingBlock(*punch);
    }
}

void GameControl::OnPhaseStarted(GamePhase started) {
    if (started == GamePhase::START) {
        LevelLayout->AddStartAndGoalsToCameraTargets(*MainCamera);
    } else if (started != GamePhase::NONE && started != GamePhase::WAIT) {
        // START, NONE and WAIT leave nextPhase as it was. For the other phases it is stored before
        // the modifiers are told of the change.
        nextPhase = started;
        Modifiers::GetInstance().OnModifiersDynamicChange();
    }
    for (GamePlayer* player : LocalPlayers()) player->SetInPhase(started);
}

void GameControl::OnScoreboard(bool showing, bool afterTally) {
    if (showing) {
        // The exchange opens the board once per showing: a repeated event finds the flag set and
        // does nothing. Hiding without a tally clears the flag, so that the next showing opens it
        // again.
        if (!std::exchange(scoreboard, true)) ShowScoreboard();
    } else if (afterTally) {
        AfterScoreBoard();
    } else {
        scoreboard = false;
    }
}

// The restored level may have other limits than the one before it, so the camera and the placement
// cursors are given their bounds anew.
void GameControl::OnSnapshotRestored() {
    MainCamera->SetBounds(LevelLayout->GetCameraBounds());
    for (Cursor* cursor : Scene::FindAll<PiecePlacementCursor>()) cursor->SetBounds(LevelLayout->GetCursorBounds());
}

void GameControl::PrepareToReload(const MsgPrepareToReloadScene& message) {
    Log::Info("Received message to reload scene");
    // Mode and snapshot go into the shared settings and state, where they outlast the scene;
    // AnnounceMatch reads them from there once the new one starts.
    GameSettings::GetInstance().SetGameMode(message.reloadToMode);
    GameState::GetInstance().currentSnapshotInfo = message.snapshotInfo;
    if (!HasAuthority() && fadeOut) {
        fadeOut->showLevelInfoNextLoad = true;
        fadeOut->FadeIn();
    }
    // Takes back the earlier reports, so that the host's wait for scene init after the reload
    // needs fresh ones. The host does so for all queued players, a client for its own.
    for (GamePlayer* player : HasAuthority() ? QueuedPlayers() : LocalPlayers()) player->CmdSetSceneInitDone(false);
}

void GameControl::TriggerPunchingBlock(const MsgPunchingBlockTriggered& message) {
    // A peer passes over messages about its own players, so that the punch is not run a second
    // time where it was triggered.
    if (LobbyManager::instance()->IsLocalNetworkNumber(message.playerNumber)) return;
    // An unknown ID and a block of another kind both end as null here and are ignored.
    if (auto block = FindPlacedBlock(message.blockID).As<PunchingBlock>()) block->ProcessTriggerMessage(message);
}

}  // namespace brambleton
