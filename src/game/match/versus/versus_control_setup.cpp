/*
 * Gets a versus match ready and carries it through its start phase, along with the per-frame
 * timers and the scoreboard button. OnStart builds the party box when the mode is a party, then
 * SetupStart creates the scoreboard and banners, numbers the queued players and fills in their
 * scoreboard lines. The authority finishes set-up only after party cursors have reported and
 * snapshots are loaded, while other peers finish at once. DoStart waits out a delay and the splash
 * screen, then picks the next phase. PlayerQueue is the shared list behind these steps, and
 * partyBoxInstance stays null outside a party.
 */
#include "engine/audio/audio.h"
#include "engine/net/synced_state.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "engine/system/math/random.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/cursors/party_pick_cursor.h"
#include "game/hud/banners/round_banners.h"
#include "game/hud/banners/win_message.h"
#include "game/hud/lives_display_controller.h"
#include "game/hud/scoreboards/graph_score_board.h"
#include "game/hud/status/digital_clock.h"
#include "game/match/party_box/party_box.h"
#include "game/match/run_timer.h"
#include "game/match/scoring/score_keeper.h"
#include "game/match/versus/versus_control.h"
#include "game/menus/elements/loading_interstitial_splash.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/pieces/catalogue/block_group.h"
#include "game/stage/camera/zoom_camera.h"

namespace brambleton {

REGISTER_COMPONENT(VersusControl);

namespace {

bool IsParty() {
    return GameSettings::GetInstance().GameMode() == GameMode::PARTY;
}

/// A tap on the scoreboard button is not a request to see it.
constexpr float PeekHoldSeconds = 0.1f;

/// A banner over the level, a little in front of the overlay camera.
template <typename T>
Ref<T> MakeOverlay(const Template<T>& overlayTemplate, Object& overlay, float inFront = 1) {
    // An unset template gives null instead of an object, so callers have to test the result before
    // using it.
    if (!overlayTemplate) return nullptr;
    return overlayTemplate.Instantiate(
        {.parent = &overlay, .position = overlay.Position() + Vec3(0, 0, inFront), .rotation = NoRotation});
}

}  // namespace

// ShowScoreTime and WaitTime are the two fields declared required. The banner templates are
// optional, which is why their instances are tested for null wherever they are used.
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

// The start order drawn by ShuffleStartPosition travels between peers as this string, next to the
// two flags.
void VersusControl::DescribeSynced(SyncedState& state) {
    GameControl::DescribeSynced(state);
    state.Add(waitingForCharacters, skipTurnMessage, RandomStartPositionString);
}

// One list serves both directions: with adding false the same event types are dropped again, so a
// type added here needs no second entry.
void VersusControl::ChangeListener(bool adding) {
    GameControl::ChangeListener(adding);
    GameEventManager::ChangeListener<PartyBoxEvent, DestroyPieceEvent, NetworkClientDisconnectEvent,
                                     GamePlayerRemovedEvent, PartyCursorSpawnedEvent, PlacementSkippedEvent>(this,
                                                                                                             adding);
}

void VersusControl::OnStart() {
    // Scales the two weights so that they add up to 1: weights of 1 and 3 become 0.25 and 0.75. If
    // both are zero they stay as they are, which avoids a division by zero.
    if (const float sum = blockDifficultyWeight + deathDifficultyWeight; sum > 0) {
        blockDifficultyWeight /= sum;
        deathDifficultyWeight /= sum;
    }
    levelTimer = 0;
    for (BlockGroup* group : {forceStartHazard.Get(), forceTeleporter.Get(), forceHoney.Get()}) {
        if (group) group->filterPool();
    }
    GameControl::OnStart();

    // Only a party gets a box. In other modes partyBoxInstance stays null, and the later set-up
    // steps use that to skip their party work.
    if (!IsParty()) return;
    Object& overlay = UICamera->GetObject();
    partyBoxInstance = PartyBoxTemplate.Instantiate(
        {.parent = &overlay, .position = overlay.Position() + Vec3(0, 0, 1), .rotation = NoRotation});
    partyBoxInstance->UICamera = UICamera;
}

void VersusControl::OnUpdate() {
    if (HasStopped()) return;
    PeekAtScoreboard();
    // Worked out before the base update runs, so the flag already matches this frame's count of
    // objects when the phase logic gets its turn.
    holdingForNextPhase = Phase() == GamePhase::PLACE && objectsHoldingUpPlacePhase > 0;
    GameControl::OnUpdate();
    // With nobody in the queue the level clock stands still and the run timer is left alone.
    if (PlayerQueue.empty()) return;

    if (!paused) levelTimer += Time::UnscaledDelta();
    // Pausing is passed on only when the timer's state differs from the match's, so a long pause
    // makes one PauseRun call and not one per frame.
    if (runStarted && runTimer) {
        if (paused && !runTimer->Paused()) runTimer->PauseRun();
        if (!paused && runTimer->Paused()) runTimer->UnpauseRun();
    }
    // A level of 0.4 is sent as 40, and anything from 1 upwards is sent as 100.
    Audio::SetParameter("game_intensity_level", std::clamp(GameIntensityLevel * 100, 0.0f, 100.0f));
}

// Shows the scoreboard while a player holds the button and hides it on release. The held time has
// to pass PeekHoldSeconds first, and the button has no effect while the game itself is using the
// board.
void VersusControl::PeekAtScoreboard() {
    const bool held = std::ranges::any_of(showScoreButtons, [](bool button) { return button; });
    GraphScoreBoard* graph = graphScoreBoardInstance.Get();
    const bool gameHasIt = graph && (graph->DrawingScore || graph->GameShowingScore);
    // During the cooldown the held time is kept at zero, so a button that stays down must be held
    // for the full time again afterwards.
    if (scoreboardCooldown > 0) {
        scoreboardCooldown -= Time::UnscaledDelta();
        scoreboardHeld = 0;
    } else if (held) {
        scoreboardHeld += Time::UnscaledDelta();
        if (graph && scoreboardHeld > PeekHoldSeconds && scoreTimer <= 0 && !gameHasIt) {
            graph->Show(0, false);
            // With two or more local players, each showing starts a one-second cooldown before the
            // button can call Show again.
            if (Count(LocalPlayers()) >= 2) scoreboardCooldown += 1;
        }
    }
    if (!graph) return;

    // The old value is saved before it is overwritten, because the hide below fires only in the
    // frame where held goes from true to false. While the game has the board the value is left
    // untouched, so a release during that time is noticed once the game lets go of it.
    const bool wasHeld = wasShowingScore;
    if (!gameHasIt) wasShowingScore = held;
    if (!held && wasHeld && scoreTimer <= 0 && !gameHasIt) {
        graph->Hide(false, !LobbyManager::instance()->IsInOnlineGame());
        scoreboardHeld = 0;
    }
}

// Without a party box the answer is false.
bool VersusControl::PartyBoxStillActive() const {
    return partyBoxInstance && partyBoxInstance->IsStillActive();
}

Ref<Object> VersusControl::PartyBoxObject() const {
    return partyBoxInstance ? &partyBoxInstance->GetObject() : nullptr;
}

// The match set-up

void VersusControl::SetupStart(GameMode mode) {
    GameControl::SetupStart(mode);
    Log::Info("Setting up VS Mode");

    // This only reports null entries; it does not take them out of the queue.
    for (const GamePlayer* player : PlayerQueue) {
        if (!player) Log::Error("Player queue contains null player");
    }
    CreateInventoryBook();
    if (GraphScoreBoardTemplate) {
        graphScoreBoardInstance = GraphScoreBoardTemplate.Instantiate({.parent = &UICamera->GetObject()});
        graphScoreBoardInstance->GetObject().SetLocalPosition(Vec3(0, -0.5f, 0));
    }
    scorekeeperInstance = &ScoreKeeper::Instance();
    scorekeeperInstance->Setup();
    CreateOverlays();

    // A copy of the queue taken at this point. SetUpScoreboardLines may drop players from
    // PlayerQueue later, so the counts and turn numbers given out here include those players.
    const std::vector<Ref<GamePlayer>> players = QueuedPlayers();
    if (partyBoxInstance) {
        partyBoxInstance->SetPlayerCount(Count(players));
        partyBoxInstance->HasAuthority = HasAuthority();
    }
    for (int turn = 0; turn < Count(players); ++turn) {
        players[turn]->TurnOrder = turn;
        if (Cursor* cursor = players[turn]->CursorInstance) cursor->UseCamera = MainCamera->useCamera;
    }
    // The board learns the number of players before SetUpScoreboardLines fills its lines by index,
    // just as the party box gets its count before players are added to it.
    if (graphScoreBoardInstance) graphScoreBoardInstance->SetPlayerCount(Count(players));
    SetUpScoreboardLines();
    ShowLevelNameOnScoreboard();
    if (GameSettings::GetInstance().respawnMode != RespawnMode::Off && livesDisplayController) {
        livesDisplayController->OnStartNewMatch();
    }

    // The authority may have to wait many frames for other peers, so it finishes in a routine. The
    // others have nothing to wait for here and go on directly.
    if (HasAuthority()) {
        StartRoutine(WaitForPreGameEvents([this] { OnFinishSetupStart(); }));
    } else {
        OnFinishSetupStart();
    }
}

// Builds each banner under the overlay camera and hides it straight away, so that nothing shows
// until a phase asks for it. UICamera must be set by then. A banner added here also needs an entry
// in CleanUpSceneForLoad.
void VersusControl::CreateOverlays() {
    Object& overlay = UICamera->GetObject();
    const bool hotSeat = GameState::GetInstance().UsingHotSeat;

    readyMessageInstance = MakeOverlay(ReadyMessageTemplate, overlay);
    if (readyMessageInstance) {
        readyMessageInstance->WaitForPlayer = hotSeat;
        readyMessageInstance->SetupForVersusMode();
        readyMessageInstance->Hide(false);
    }
    suddenDeathMessageInstance = MakeOverlay(SuddenDeathMessageTemplate, overlay);
    if (suddenDeathMessageInstance) {
        suddenDeathMessageInstance->WaitForPlayer = hotSeat;
        suddenDeathMessageInstance->Hide(true);
    }
    placementEndingMessageInstance = MakeOverlay(PlacementEndingMessageTemplate, overlay);
    if (placementEndingMessageInstance) placementEndingMessageInstance->Hide(true);
    digitalClockInstance = MakeOverlay(DigitalClockTemplate, overlay);
    if (digitalClockInstance) {
        digitalClockInstance->Reset();
        digitalClockInstance->Hide(true);
    }
    winMessageInstance = MakeOverlay(WinMessageTemplate, overlay);
    if (winMessageInstance) winMessageInstance->Hide(true);
    lastTurnInstance = MakeOverlay(LastTurnTemplate, overlay);
    if (lastTurnInstance) lastTurnInstance->Hide(true);
    suicideNoteInstance = MakeOverlay(SuicideNoteTemplate, overlay);
    if (suicideNoteInstance) suicideNoteInstance->Hide(true);

    // Under the overlay camera like the points graph, a step behind it.
    scorecardMessageInstance = MakeOverlay(ScorecardMessageTemplate, overlay, -1);
    if (scorecardMessageInstance) {
        scorecardMessageInstance->MatchHasWinnerPoints = GameSettings::GetInstance().AnyWinnerPointsEnabled();
    }
}

void VersusControl::ShowLevelNameOnScoreboard() {
    if (!graphScoreBoardInstance) return;
    const PlayedSnapshotInfo& level = GameState::GetInstance().currentSnapshotInfo;
    // The name decides whether the text is shown: a code without a name is ignored. A level with
    // both reads as the name, a dash and the formatted code.
    if (level.snapshotName.empty()) {
        graphScoreBoardInstance->HideCustomLevelText();
        return;
    }
    std::string text = level.snapshotName;
    if (!level.snapshotCode.empty()) text += " - " + GameSparksQuery::GetFormattedSnapshotCode(level.snapshotCode);
    graphScoreBoardInstance->ShowCustomLevelText(text);
}

// Fills one scoreboard line per player and, on the authority in a party, adds the player to the
// party box and hands over the cursor made for them.
void VersusControl::SetUpScoreboardLines() {
    const LobbyManager& session = *LobbyManager::instance();
    const std::vector<Ref<GamePlayer>> players = QueuedPlayers();
    for (int order = 0; order < Count(players); ++order) {
        GamePlayer* player = players[order];
        const Ref<LobbyPlayer> lobbyPlayer = session.GetLobbyPlayer(player->networkNumber);
        if (!lobbyPlayer) {
            Log::Error("Could not find lobbyPlayer with network number {}", player->networkNumber);
            std::erase(PlayerQueue, player);
            continue;
        }
        if (graphScoreBoardInstance) {
            const Character* character = player->CharacterInstance;
            // A player whose character does not exist yet is shown by the animal they picked.
            graphScoreBoardInstance->SetPlayerCharacter(order,
                                                        character ? character->CharacterSprite : player->PickedAnimal,
                                                        player->IsWearingSkin(), *lobbyPlayer, player->Handicap);
        }
        if (!HasAuthority() || !partyBoxInstance) continue;
        const Ref<PartyPickCursor> cursor = partyBoxInstance->AddPlayer(player->networkNumber, player->PickedAnimal);
        if (cursor) player->CmdAssignCursor(&cursor->GetObject(), player->networkNumber, player->localNumber);
    }
}

// Holds up the end of the authority's set-up, first for the party cursors and then for peers still
// loading the snapshot, and calls onFinish once both waits are over.
Routine VersusControl::WaitForPreGameEvents(Action onFinish) {
    // A party cursor reports when it has started on its owner's peer. Whoever stays silent is let go.
    std::vector<Ref<PartyPickCursor>> givenUp;
    const auto unreported = [&givenUp] {
        // Inactive cursors are included, since one that is switched off may still owe its report.
        std::vector<Ref<PartyPickCursor>> late = Scene::FindAll<PartyPickCursor>(Inactive::Include);
        std::erase_if(late, [&](const PartyPickCursor* cursor) {
            return cursor->SpawnedOnClient || std::ranges::find(givenUp, cursor) != givenUp.end();
        });
        return late;
    };
    // Outside a party the condition is false from the start, so this wait is skipped altogether.
    for (float waited = 0; IsParty(); waited += Time::UnscaledDelta()) {
        const std::vector<Ref<PartyPickCursor>> late = unreported();
        if (late.empty()) break;
        // The time counts from the start of the wait and not per cursor. Once the limit has
        // passed, every cursor still silent is dealt with in the same frame.
        if (waited >= PeerTimeLimit) {
            for (PartyPickCursor* cursor : late) {
                Log::Warning("No word from the party cursor of player {}", cursor->networkNumber);
                // Players on this machine are never kicked for silence; the wait simply goes on
                // without them.
                if (!LobbyManager::instance()->IsLocalNetworkNumber(cursor->networkNumber)) {
                    KickSilentPlayer(cursor->networkNumber);
                }
                // Remembering the cursor keeps it out of the next search. Otherwise a cursor that
                // still exists after the kick would hold the loop open and be handled again each
                // frame.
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
    // Both conditions must be met: the delay has run out, and the splash screen, if there is one,
    // has reached HIDE.
    if (startDelayTimer < StartDelay || (fadeOut && fadeOut->State() != UISplashScreen::STATE::HIDE)) return;

    // DoStart can run for several frames before the phase changes, so the flag lets the sound, the
    // event and the log entry go out only once.
    if (!std::exchange(levelStartAnnounced, true)) {
        Audio::Post("UI_InGame_Level_Start_ZoomIn", GetObject());
        GameEventManager::SendEvent(EndPhaseEvent{GamePhase::START});
        LogCurrentModAndRuleInfo();
    }
    // Peers without authority go to WAIT. An authority in a party sets nothing here, as the
    // callback in OnFinishSetupStart moves the match to PLACE.
    if (!HasAuthority()) {
        nextPhase = GamePhase::WAIT;
    } else if (!IsParty()) {
        nextPhase = StartPhase;
    }
}

// Draws the start places in random order and packs them into one number, a decimal digit per
// player. With three players, drawing 2, 3 and 1 gives 2 + 30 + 100, so the string is "132" and
// the first draw is its last digit. Places start at 1, so no digit is zero. The packing holds for
// up to nine players, because a tenth place would need two digits.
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

// Network numbers start at 1 and the list at 0, so player 3 reads entry 2. A number outside the
// list counts as having nothing left to place.
int VersusControl::PlacementsLeft(int networkNumber) const {
    return IsValidIndex(RemainingPlacements, networkNumber - 1) ? RemainingPlacements[networkNumber - 1] : 0;
}

bool VersusControl::playersLeftToPlace() const {
    return std::ranges::any_of(RemainingPlacements, [](int left) { return left > 0; });
}

}  // namespace brambleton
