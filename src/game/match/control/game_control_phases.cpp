/*
 * Runs the match as a state machine. Code asks for a phase by setting nextPhase, and the frame
 * update enters it when it differs from the current one, then runs that phase's work. The machine
 * with authority announces each phase to the others, which set their own nextPhase on receipt and
 * enter it through the same update. Work that must wait for physics is handed to the step function
 * through a pair of flags.
 */
#include "engine/audio/audio.h"
#include "engine/input/keyboard.h"
#include "engine/net/net_call.h"
#include "engine/render/camera.h"
#include "engine/system/log.h"
#include "engine/system/text/enum_names.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/cursors/cursor.h"
#include "game/match/control/debug_text_overlay.h"
#include "game/match/control/match_kit.h"
#include "game/match/game_control.h"
#include "game/menus/elements/loading_interstitial_splash.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "game/saves/achievements/achievement_checker.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/stage/grid/graphpaper.h"
#include "game/stage/level.h"

namespace brambleton {
namespace {

bool IsFreePlay() {
    return GameSettings::GetInstance().GameMode() == GameMode::FREEPLAY;
}

void RewardCouchThatWentOnline() {
    const LobbyManager& session = *LobbyManager::instance();
    const auto isOnThisCouch = [](const LobbyPlayer* player) { return player->LocalPlayer != nullptr; };
    // Needs an online game and at least two lobby players with a local player on this machine; one
    // is not enough.
    if (!session.IsInOnlineGame() || std::ranges::count_if(session.GetLobbyPlayers(), isOnThisCouch) < 2) return;
    for (SaveFileData* save : StatTracker::Instance().GetActiveUserSaveFileDatas()) {
        AchievementChecker::Instance().Takin_On_the_World_AchievementUnlock(*save);
    }
}

}  // namespace

void GameControl::OnUpdate() {
    if (HasStopped()) return;
    TryFlushOrphanedNetSurrogates();
    if (pauseLimiter > 0) pauseLimiter -= Time::UnscaledDelta();
    ReportSceneInitWhenReady();
    UpdateDebugTools();

    // While one of these holds, the phase stands still, but the input is still reset below, so
    // presses made meanwhile do not pile up for later.
    if (!paused && !scoreboard && !holdingForNextPhase) {
        // This return also skips ResetInput, so presses recorded while waiting for players stay
        // set.
        if (HasAuthority() && (PlayerQueue.empty() || waitingForPlayers)) return;
        if (nextPhase != phase) EnterNextPhase();
        RunPhase();
    }
    ResetInput();
}

void GameControl::OnStep() {
    // A destruction that overtook its piece is carried out once the piece is down, whenever that is: after a stall a
    // placement can land after the run has begun, when no placement asks for the pass below.
    if (!CleanUpStarted) ServeWaitingDestructions();
    // The exchange clears the flag even during clean-up, so a request that comes due then is
    // dropped.
    if (std::exchange(nextPhysicsStep, false) && !CleanUpStarted) AfterAPhysicsStep();
    // Delays the request by one step. If ToPlayMode sets AfterOnePhysicsStep before step 1, step 1
    // only moves it here and step 2 calls AfterAPhysicsStep, with one full physics step in
    // between.
    nextPhysicsStep = std::exchange(AfterOnePhysicsStep, false);
}

// The phase functions set phase themselves. One that returns early leaves it unchanged, and
// OnUpdate tries again next frame.
void GameControl::EnterNextPhase() {
    switch (nextPhase) {
        case GamePhase::START:
            SetupStartGuarded();
            phase = GamePhase::START;
            break;
        case GamePhase::PLACE: ToPlaceMode(); break;
        case GamePhase::PLAY: ToPlayMode(); break;
        case GamePhase::SUDDENDEATH: ToSuddenDeath(); break;
        case GamePhase::END: SetupEnd(); break;
        case GamePhase::WAIT: phase = GamePhase::WAIT; break;
        case GamePhase::NONE: break;
    }
}

void GameControl::RunPhase() {
    switch (phase) {
        case GamePhase::PLACE: DoPlaceMode(); break;
        case GamePhase::PLAY: DoPlayMode(); break;
        case GamePhase::SUDDENDEATH: DoSuddenDeath(); break;
        case GamePhase::START: return DoStart();
        case GamePhase::END: return DoEnd();
        case GamePhase::NONE:
        case GamePhase::WAIT: return;
    }
    // Reached from placing, play and sudden death only; the other phases return above.
    CheckCharactersAboveMinimum();
}

void GameControl::RpcStartPhase(GamePhase newPhase) {
    REMOTE_CALL(RpcStartPhase, newPhase);
    // The sender has authority and stops here, so the rest runs on the receivers. A number that is
    // no declared phase is dropped before it can reach nextPhase.
    if (HasAuthority() || deadSession || !IsDeclared(newPhase)) return;
    Log::Info("Receiving signal to start phase {}", EnumName(newPhase));
    // Sudden death can be announced again while it is running. nextPhase would then equal phase
    // and OnUpdate would see nothing to enter, so ToSuddenDeath is called directly below.
    const bool startsOver = newPhase == GamePhase::SUDDENDEATH && phase == newPhase;
    GameEventManager::SendEvent(EndPhaseEvent{phase});
    GameEventManager::SendEvent(StartPhaseEvent{newPhase});
    nextPhase = newPhase;
    if (startsOver) ToSuddenDeath();
}

void GameControl::ToPlaceMode() {
    // phase is still the old one here, so the change is tried again on the next update.
    if (waitingForPlayers) return;
    Log::Info("To Place phase");
    phase = GamePhase::PLACE;
    LevelLayout->EnablePlacementBounds(true);
    AnnounceWhenSetUp(GamePhase::PLACE);

    MainCamera->unitBuffer = false;
    MainCamera->UseDeadZone = true;
    MainCamera->ForceShowAllPlayer(false);
    destroyMarkedPieces();
}

void GameControl::ToPlayMode() {
    Log::Info("To Play phase");
    phase = GamePhase::PLAY;
    for (const GamePlayer* player : QueuedPlayers()) {
        // In free play the cursors stay active during the run.
        if (IsFreePlay() || !player->CursorInstance) continue;
        player->CursorInstance->Disable(false, false);
        MainCamera->RemoveTarget(*player->CursorInstance);
    }
    AfterOnePhysicsStep = true;
    LevelLayout->EnablePlacementBounds(false);
    // Must come before the density and challenge figures below, since it takes the removed pieces
    // out of the totals they are made from.
    destroyMarkedPieces();

    MainCamera->unitBuffer = true;
    MainCamera->UseDeadZone = false;
    MainCamera->smoothFollowCamOn = true;
    MainCamera->ForceShowAllPlayer(false);

    // Pieces covering 30 of a total area of 120 give 0.25.
    levelDensity = blocksArea / LevelLayout->ComputedTotalArea();
    // Pieces with challenge 2, 4 and 0 sum to 6, but only two of them count, so the average is 3.
    // The test for 0 avoids a division by zero when no piece has any challenge.
    nonzeroAverageChallenge = challengeBlocks == 0 ? 0 : blocksChallenge / static_cast<float>(challengeBlocks);
    AnnounceWhenSetUp(GamePhase::PLAY);
}

// With authority, the event and the message to the others are handed to WaitForSetupStart as a
// callback. Elsewhere RpcStartPhase has already raised the event, so only the splash is left to
// deal with.
void GameControl::AnnounceWhenSetUp(GamePhase entered) {
    const auto announce = [this, entered] {
        GameEventManager::SendEvent(StartPhaseEvent{entered});
        RpcStartPhase(entered);
    };
    StartRoutine(HasAuthority() ? WaitForSetupStart(announce) : WaitForPhaseAndFadeOut(entered));
}

Routine GameControl::WaitForPhaseAndFadeOut(GamePhase targetPhase) {
    // Matters for the first phase only: postSetupStart is set at the end, and later calls skip the
    // wait and the fade.
    if (IsSplashUp() && !postSetupStart) {
        while (phase != targetPhase) co_await NextFrame();
        fadeOut->FadeOut();
    }
    postSetupStart = true;
}

void GameControl::ToSuddenDeath() {
    Log::Info("To Sudden Death");
    // Compared before phase is assigned, so the sound plays on entering and not when sudden death
    // starts over.
    if (phase != GamePhase::SUDDENDEATH) Audio::Post("Plateform_Phase", GetObject());
    phase = GamePhase::SUDDENDEATH;
    if (HasAuthority()) RpcStartPhase(GamePhase::SUDDENDEATH);
    GameEventManager::SendEvent(StartPhaseEvent{GamePhase::SUDDENDEATH});
}

void GameControl::SetupEnd() {
    Log::Info("Game ending");
    phase = GamePhase::END;
    // The other machines raise this event in RpcStartPhase, so here it is left to the one with
    // authority.
    if (HasAuthority()) {
        GameEventManager::SendEvent(StartPhaseEvent{GamePhase::END});
        RpcStartPhase(GamePhase::END);
    }
    SendGameEnd(true);
    RewardCouchThatWentOnline();
}

// SetupEnd passes true for a match that ran to its end, EndGame false for one that was left.
void GameControl::SendGameEnd(bool completed) const {
    GameEventManager::SendEvent(GameEndEvent{
        .GameMode = GameSettings::GetInstance().GameMode(),
        .LevelName = GameState::GetInstance().SelectedLevel,
        .Online = LobbyManager::instance()->IsInOnlineGame(),
        .GameCompleted = completed,
        .RoundsPlayed = roundNumber,
    });
}

// For developers

void GameControl::UpdateDebugTools() {
    kit->debugText->SetEnabled(GameState::DebugMode);
    // The text is rebuilt each frame, and clearing it before the mode check also removes the old
    // lines once debug mode is off.
    kit->debugText->Clear();
    if (!GameState::DebugMode) return;
    ReadDebugKeys();
    DrawDebug();
}

void GameControl::ReadDebugKeys() {
    if (Keyboard::WentDown(KeyCode::P)) UICamera->SetEnabled(!UICamera->IsEnabled());
    if (Keyboard::WentDown(KeyCode::G)) graphPaper->GetObject().SetActive(!graphPaper->GetObject().IsActiveSelf());
    // OnUpdate reads the keys before it compares the phases, so the jump happens in the same frame
    // unless the phases are held up.
    if (Keyboard::WentDown(KeyCode::B)) nextPhase = GamePhase::PLACE;
    if (Keyboard::WentDown(KeyCode::N)) nextPhase = GamePhase::PLAY;
}

void GameControl::DrawDebug() {
    if (!IsFreePlay()) DrawDebugText(fmt::format("Frame Time: {:.0f}ms", Time::UnscaledDelta() * 1000));
}

void GameControl::DrawDebugText(const std::string& text, Color color, Color bg) {
    kit->debugText->Add(text, color, bg);
}

// Goes through the whole queue even after a match, so each missing player or character is logged.
// An empty queue gives false.
bool GameControl::AnyQueuedCharacterAtGoalOrDead() const {
    bool any = false;
    for (const Ref<GamePlayer>& player : PlayerQueue) {
        if (!player) {
            Log::Warning("waitForCharacters: Null player found in queue");
            continue;
        }
        const Character* character = player->CharacterInstance;
        if (!character) {
            Log::Warning("waitForCharacters: Null CharacterInstance for player {}", player->networkNumber);
            continue;
        }
        any = any || character->Success() || character->Dead();
    }
    return any;
}

}  // namespace brambleton
