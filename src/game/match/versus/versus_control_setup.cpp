#include "engine/audio/audio.h"
#include "engine/net/synced_state.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "engine/system/pending.h"
#include "engine/system/random.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/rules/game_settings.h"
#include "game/cursors/party_pick_cursor.h"
#include "game/match/party_box/party_box.h"
#include "game/match/run_timer.h"
#include "game/match/scoring/score_keeper.h"
#include "game/match/versus/versus_control.h"
#include "game/menus/elements/loading_interstitial_splash.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "game/pieces/catalogue/block_group.h"
#include "game/stage/camera/zoom_camera.h"

namespace brambleton {

REGISTER_COMPONENT(VersusControl);

namespace {

bool IsParty() {
    return GameSettings::GetInstance().GameMode() == GameMode::PARTY;
}

}  // namespace

void VersusControl::Describe(Fields& fields) {
    GameControl::Describe(fields);
    fields.Optional("GraphScoreBoardTemplate", GraphScoreBoardTemplate);
    fields.Optional("ReadyMessageTemplate", ReadyMessageTemplate);
    fields.Optional("SuddenDeathMessageTemplate", SuddenDeathMessageTemplate);
    fields.Optional("PlacementEndingMessageTemplate", PlacementEndingMessageTemplate);
    fields.Optional("WinMessageTemplate", WinMessageTemplate);
    fields.Optional("PartyBoxTemplate", PartyBoxTemplate);
    fields.Optional("DigitalClockTemplate", DigitalClockTemplate);
    fields.Optional("LastTurnTemplate", LastTurnTemplate);
    fields.Optional("ScorecardMessageTemplate", ScorecardMessageTemplate);
    fields.Optional("SuicideNoteTemplate", SuicideNoteTemplate);
    fields.Required("ShowScoreTime", ShowScoreTime);
    fields.Required("WaitTime", WaitTime);
    fields.Optional("turnMessageTime", turnMessageTime);
    fields.Optional("blockDifficultyWeight", blockDifficultyWeight);
    fields.Optional("deathDifficultyWeight", deathDifficultyWeight);
    fields.Optional("MaxLoseStreak", MaxLoseStreak);
    fields.Optional("forceStartHazard", forceStartHazard);
    fields.Optional("forceTeleporter", forceTeleporter);
    fields.Optional("forceHoney", forceHoney);
    fields.Optional("lastRoundsPlaceTime", lastRoundsPlaceTime);
    fields.Optional("minLastRoundsRunTime", minLastRoundsRunTime);
    fields.Optional("spectatorVerticalOffset", spectatorVerticalOffset);
    fields.Optional("runTimer", runTimer);
    fields.Optional("forcePlacePhaseContinueTime", forcePlacePhaseContinueTime);
    fields.Optional("DebugPartyBox", DebugPartyBox);
}

void VersusControl::DescribeSynced(SyncedState& state) {
    GameControl::DescribeSynced(state);
    state.Add(waitingForCharacters, skipTurnMessage, RandomStartPositionString);
}

void VersusControl::ChangeListener(bool adding) {
    GameControl::ChangeListener(adding);
    GameEventManager::ChangeListener<PartyBoxEvent, DestroyPieceEvent, NetworkClientDisconnectEvent,
                                     GamePlayerRemovedEvent, PartyCursorSpawnedEvent, PlacementSkippedEvent>(this,
                                                                                                             adding);
}

void VersusControl::OnStart() {
    if (const float sum = blockDifficultyWeight + deathDifficultyWeight; sum > 0) {
        blockDifficultyWeight /= sum;
        deathDifficultyWeight /= sum;
    }
    levelTimer = 0;
    for (BlockGroup* group : {forceStartHazard.Get(), forceTeleporter.Get(), forceHoney.Get()}) {
        if (group) group->filterPool();
    }
    GameControl::OnStart();

    if (!IsParty()) return;
    Object& overlay = UICamera->GetObject();
    partyBoxInstance = PartyBoxTemplate.Instantiate(
        {.parent = &overlay, .position = overlay.Position() + Vec3(0, 0, 1), .rotation = NoRotation});
    partyBoxInstance->UICamera = UICamera;
}

void VersusControl::OnUpdate() {
    if (HasStopped()) return;
    PeekAtScoreboard();
    holdingForNextPhase = Phase() == GamePhase::PLACE && objectsHoldingUpPlacePhase > 0;
    GameControl::OnUpdate();
    if (PlayerQueue.empty()) return;

    if (!paused) levelTimer += Time::UnscaledDelta();
    if (runStarted && runTimer) {
        if (paused && !runTimer->Paused()) runTimer->PauseRun();
        if (!paused && runTimer->Paused()) runTimer->UnpauseRun();
    }
    Audio::SetParameter("game_intensity_level", std::clamp(GameIntensityLevel * 100, 0.0f, 100.0f));
}

void VersusControl::PeekAtScoreboard() {
    // The points graph has its own folder, and says nothing yet of showing itself on request.
    Pending();
}

bool VersusControl::PartyBoxStillActive() const {
    return partyBoxInstance && partyBoxInstance->IsStillActive();
}

// The match set-up

void VersusControl::SetupStart(GameMode mode) {
    GameControl::SetupStart(mode);
    Log::Info("Setting up VS Mode");

    for (const GamePlayer* player : PlayerQueue) {
        if (!player) Log::Error("Player queue contains null player");
    }
    CreateInventoryBook();
    scorekeeperInstance = &ScoreKeeper::Instance();
    scorekeeperInstance->Setup();

    const std::vector<Ref<GamePlayer>> players = QueuedPlayers();
    if (partyBoxInstance) {
        partyBoxInstance->SetPlayerCount(Count(players));
        partyBoxInstance->HasAuthority = HasAuthority();
    }
    for (int turn = 0; turn < Count(players); ++turn) {
        players[turn]->TurnOrder = turn;
        if (Cursor* cursor = players[turn]->CursorInstance) cursor->UseCamera = MainCamera->useCamera;
    }
    SetUpScoreboardLines();

    if (HasAuthority()) {
        StartRoutine(WaitForPreGameEvents([this] { OnFinishSetupStart(); }));
    } else {
        OnFinishSetupStart();
    }
}

void VersusControl::SetUpScoreboardLines() {
    const LobbyManager& session = *LobbyManager::instance();
    for (GamePlayer* player : QueuedPlayers()) {
        if (!session.GetLobbyPlayer(player->networkNumber)) {
            Log::Error("Could not find lobbyPlayer with network number {}", player->networkNumber);
            std::erase(PlayerQueue, player);
            continue;
        }
        if (!HasAuthority() || !partyBoxInstance) continue;
        const Ref<PartyPickCursor> cursor = partyBoxInstance->AddPlayer(player->networkNumber, player->PickedAnimal);
        if (cursor) player->CmdAssignCursor(&cursor->GetObject(), player->networkNumber, player->localNumber);
    }
}

Routine VersusControl::WaitForPreGameEvents(Action onFinish) {
    // A party cursor reports when it has started on its owner's peer. Whoever stays silent is let go.
    std::vector<Ref<PartyPickCursor>> givenUp;
    const auto unreported = [&givenUp] {
        std::vector<Ref<PartyPickCursor>> late = Scene::FindAll<PartyPickCursor>(Inactive::Include);
        std::erase_if(late, [&](const PartyPickCursor* cursor) {
            return cursor->SpawnedOnClient || std::ranges::find(givenUp, cursor) != givenUp.end();
        });
        return late;
    };
    for (float waited = 0; IsParty(); waited += Time::UnscaledDelta()) {
        const std::vector<Ref<PartyPickCursor>> late = unreported();
        if (late.empty()) break;
        if (waited >= PeerTimeLimit) {
            for (PartyPickCursor* cursor : late) {
                Log::Warning("No word from the party cursor of player {}", cursor->networkNumber);
                if (!LobbyManager::instance()->IsLocalNetworkNumber(cursor->networkNumber)) {
                    KickSilentPlayer(cursor->networkNumber);
                }
                givenUp.emplace_back(cursor);
            }
        }
        co_await NextFrame();
    }
    while (PlayersStillLoadingSnapshot()) co_await NextFrame();
    onFinish();
}

void VersusControl::OnFinishSetupStart() {
    NotifySetupStartDone();
    if (HasAuthority()) StartRoutine(WaitForSetupStart([this] { nextPhase = GamePhase::PLACE; }));
}

void VersusControl::DoStart() {
    startDelayTimer += Time::UnscaledDelta();
    if (startDelayTimer < StartDelay || (fadeOut && fadeOut->State() != UISplashScreen::STATE::HIDE)) return;

    if (!std::exchange(levelStartAnnounced, true)) {
        Audio::Post("UI_InGame_Level_Start_ZoomIn", GetObject());
        GameEventManager::SendEvent(EndPhaseEvent{GamePhase::START});
        LogCurrentModAndRuleInfo();
    }
    if (!HasAuthority()) {
        nextPhase = GamePhase::WAIT;
    } else if (!IsParty()) {
        nextPhase = StartPhase;
    }
}

void VersusControl::ShuffleStartPosition() {
    std::vector<int> starts;
    for (int start = 1; start <= Count(PlayerQueue); ++start) starts.push_back(start);
    int sum = 0;
    for (int power = 1; !starts.empty(); power *= 10) {
        const auto drawn = starts.begin() + Random().Range(0, Count(starts));
        sum += *drawn * power;
        starts.erase(drawn);
    }
    RandomStartPositionString = std::to_string(sum);
}

int VersusControl::PlacementsLeft(int networkNumber) const {
    return IsValidIndex(RemainingPlacements, networkNumber - 1) ? RemainingPlacements[networkNumber - 1] : 0;
}

bool VersusControl::playersLeftToPlace() const {
    return std::ranges::any_of(RemainingPlacements, [](int left) { return left > 0; });
}

}  // namespace brambleton
