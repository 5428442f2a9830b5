/*
 * Carries a round from its start through the placing of pieces to the run. ToPlaceMode resets the
 * round and starts handing out pieces, SetupPlacementCursors lets the players place what they got,
 * and DoPlaceMode, on the host alone, watches clock and placements: it warns, has late pieces
 * removed, asks for the next box or begins the change to PLAY. The host's decisions go out through
 * the Rpc methods, and a player without a piece still sends a placement report. placeStarted
 * separates picking from placing, while flags such as boxRequested and removalRequested keep a
 * request from being repeated in the next frame.
 */
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/net/net_lobby.h"
#include "engine/system/log.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/core/types/tablet_rule.h"
#include "game/cursors/piece_placement_cursor.h"
#include "game/hud/banners/round_banners.h"
#include "game/hud/lives_display_controller.h"
#include "game/match/versus/versus_control.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/piece_messages.h"
#include "game/net/players/game_player.h"
#include "game/net/players/network_player_tracker.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/online/matchmaking/matchmaking_lobby.h"
#include "game/pieces/placeable.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/stage/level.h"

namespace brambleton {
namespace {

/// Seconds before the end at which the warning goes out, on top of its own length.
constexpr float WarningLead = 1;

/// A second box follows the first in each round.
int PartyBoxesThisRound(int players) {
    const GameSettings& settings = GameSettings::GetInstance();
    // TwoPlayers covers a lone player as well. With PartyBoxesPerRound at 1, two players get 2
    // boxes and three players 1.
    const bool doubled = settings.DoublePartyBox == DoublePartyBox::Always ||
                         (settings.DoublePartyBox == DoublePartyBox::TwoPlayers && players < 3);
    return settings.PartyBoxesPerRound * (doubled ? 2 : 1);
}

}  // namespace

void VersusControl::ToPlaceMode() {
    // Checked before the base call, which may change the phase: the sound belongs to entering the
    // phase, not to a repeated call.
    if (Phase() != GamePhase::PLACE) Audio::Post("Construction_Phase", GetObject());
    GameControl::ToPlaceMode();
    // If the base method has not led to PLACE, the round must be neither counted nor reset.
    if (Phase() != GamePhase::PLACE) return;

    const GameSettings& settings = GameSettings::GetInstance();
    const std::vector<Ref<GamePlayer>> players = QueuedPlayers();
    for (const GamePlayer* player : players) {
        Character* character = player->CharacterInstance;
        if (!character) continue;
        // A character is disabled only where its player is local, but the camera lets go of them
        // all.
        if (player->IsLocalPlayer()) character->Disable(true);
        MainCamera->RemoveTarget(*character);
    }
    if (settings.respawnMode != RespawnMode::Off && livesDisplayController) livesDisplayController->OnStartNewRound();

    int placements = 1;
    if (settings.GameMode() == GameMode::PARTY) {
        switch (settings.partyBoxMode) {
            case PartyBoxMode::AutoRandom: remainingPartyBoxes = PartyBoxesThisRound(Count(players)); break;
            case PartyBoxMode::Disabled:
                remainingPartyBoxes = 0;
                placements = 0;
                break;
            case PartyBoxMode::Standard:
                remainingPartyBoxes = PartyBoxesThisRound(Count(players));
                // Stays false until SetupPlacementCursors ends the picking from the round's first
                // box.
                IsSecondBox = false;
                break;
        }
    } else if (settings.GameMode() == GameMode::CREATIVE) {
        placements = settings.CreativePiecesPerRound;
    }

    if (HasAuthority() && settings.GameMode() == GameMode::CREATIVE && settings.CreativePiecesPerRound > 1) {
        for (const GamePlayer* player : players) {
            if (auto* cursor = player->CursorInstance.As<PiecePlacementCursor>().Get()) {
                cursor->RpcSetPlacementsLeftText(placements);
            }
        }
    }
    // AreAllPiecesReady looks through this list, so pieces of earlier rounds must not remain in
    // it.
    PlacedThisRound.clear();
    MainCamera->ClearTargets();
    placeStarted = false;
    piecesRemoved = false;
    removalRequested = false;
    // Raised before the party box is set up and the intensity computed, since both read it.
    ++roundNumber;
    forcePlacePhaseContinueTimer = 0;
    if (HasAuthority()) ShuffleStartPosition();

    // Infinity lets the first successful run become the best time, whatever it is.
    fastestTime = std::numeric_limits<float>::infinity();
    // In the party modes with a box, SetupPartyBoxForRound sets the clock again with time for the
    // picking added.
    SetPlacementClock(settings.PlaceTime);
    showingPlacementWarning = false;

    if (settings.GameMode() == GameMode::CREATIVE) {
        HandOutCreativePieces(placements);
    } else {
        if (settings.partyBoxMode == PartyBoxMode::AutoRandom) ForceSelectRandomBlocks();
        if (settings.partyBoxMode == PartyBoxMode::Standard) showPartyBox();
        awardPoints = false;
    }
    // Comes after the box, whose setup may have changed CurrenTargetDifficulty.
    ComputeGameIntensity();

    if (roundNumber == 1 && (Modifiers::GetInstance().AppliedAndNonDefault() || settings.HaveNonDefaultRules())) {
        GameEventManager::SendEvent(ModifiersChangedEvent{TabletRule::None});
    }
}

// In a game limited by time, the last rounds get at most lastRoundsPlaceTime: asked for 33 seconds
// with a cap of 15, the clock gets 15. A shorter request stays as it is.
void VersusControl::SetPlacementClock(float seconds) {
    placementTimer = seconds;
    if (GameSettings::GetInstance().GameLimitType() == GameLimitType::TIME && lastRoundsMode) {
        placementTimer = std::min(placementTimer, lastRoundsPlaceTime);
    }
}

void VersusControl::HandOutCreativePieces(int placements) {
    const std::vector<Ref<GamePlayer>> players = QueuedPlayers();
    for (const GamePlayer* player : players) {
        if (int* left = PlacementsOf(player->networkNumber)) *left = placements;
    }
    // No picking comes first in this mode, so placing starts at once and an expired clock removes
    // pieces.
    placeStarted = true;

    if (!UsingHotSeat()) {
        for (GamePlayer* player : players) {
            BringOutCursor(*player, CursorSpawnPosition(player->TurnOrder, Count(players)));
        }
        return;
    }
    if (PlayerQueue.empty()) return;
    GamePlayer* atTurn = PlayerQueue.front();
    // The builder goes to the back, where RpcRemoveUnplacedObjects looks for whoever is building.
    // lastToBuild is overwritten with each builder and so ends on the round's last one, after
    // whose run DoHotSeatTurn scores.
    PlayerQueue.pop_front();
    PlayerQueue.push_back(atTurn);
    if (!atTurn) return;
    BringOutCursor(*atTurn, LevelLayout->CursorSpawnPoint->Position());
    lastToBuild = atTurn->TurnOrder;
}

void VersusControl::BringOutCursor(GamePlayer& player, Vec3 position) {
    Cursor* cursor = player.CursorInstance;
    if (!cursor) return;
    // Moved first and enabled second, so the cursor does not become active where it stood before.
    cursor->GetObject().Teleport(position);
    cursor->Enable();
    MainCamera->AddTarget(*cursor);
}

// Rates how near the match is to its end, as a fraction. A leader beyond 80% of the target score
// decides it alone; otherwise the configured limit does: with 10 of 25 points, round 6 of 12 gives
// 0.5.
void VersusControl::ComputeGameIntensity() {
    const GameSettings& settings = GameSettings::GetInstance();
    // A target or limit of 0 yields 0 instead of a division by zero.
    const auto ratio = [](float part, float whole) { return whole > 0 ? part / whole : 0.0f; };
    const float leading = static_cast<float>(currentWinningScore());
    const float target = static_cast<float>(maxScore());
    if (leading > 0.8f * target) {
        GameIntensityLevel = ratio(leading, target);
    } else {
        switch (settings.GameLimitType()) {
            case GameLimitType::NONE: GameIntensityLevel = ratio(leading, target); break;
            case GameLimitType::TIME:
                GameIntensityLevel = ratio(levelTimer, static_cast<float>(settings.MaxTime()));
                break;
            case GameLimitType::ROUNDS:
                GameIntensityLevel = ratio(static_cast<float>(roundNumber), static_cast<float>(settings.MaxRounds()));
                break;
        }
    }

    if (HasAuthority()) {
        if (MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby()) {
            // Counts downwards and never reaches 0: an intensity of 0.5 reports 50, one of 1 or
            // more reports 1.
            lobby->SetMatchProgress(std::clamp(100 - static_cast<int>(GameIntensityLevel * 100), 1, 100));
        }
    }
    // Added after the lobby report, which therefore leaves it out: 0.2 at a target difficulty of
    // 0, nothing at 1.
    if (settings.GameMode() == GameMode::PARTY) GameIntensityLevel += (1 - CurrenTargetDifficulty) * 0.2f;
}

// The cursors come out

void VersusControl::RpcSetupPlacementCursors(bool waitForForcedPieces) {
    REMOTE_CALL(RpcSetupPlacementCursors, waitForForcedPieces);
    // The host passes false when somebody was dealt nothing, because a wait for that player's
    // piece might not end.
    if (waitForForcedPieces) {
        StartRoutine(WaitForForcedPiecesAndSetupCursors());
    } else {
        SetupPlacementCursors();
    }
}

void VersusControl::SetupPlacementCursors() {
    ++cursorSetupRound;  // Ends any wait for dealt pieces that is still under way.
    if (HasAuthority()) {
        // From here on another box in this round counts as a second one, and the current one is
        // used up.
        IsSecondBox = true;
        --remainingPartyBoxes;
        for (const GamePlayer* player : QueuedPlayers()) {
            if (int* left = PlacementsOf(player->networkNumber)) *left = 1;
        }
    }

    for (GamePlayer* player : LobbyManager::instance()->PlayerTracker->GetGamePlayers()) {
        if (!player->CursorInstance) continue;
        const Ref<PiecePlacementCursor> cursor = player->CursorInstance.As<PiecePlacementCursor>();
        // The camera follows the cursors that hold a piece, but a cursor is enabled and moved only
        // where its player is local.
        if (cursor && cursor->Piece()) {
            MainCamera->AddTarget(*cursor);
            if (!player->IsLocalPlayer()) continue;
            cursor->Enable();
            cursor->GetObject().Teleport(CursorSpawnPosition(player->networkNumber, NetLobby::SlotCount));
        } else if (player->IsLocalPlayer()) {
            Log::Warning("Placement Cursor has no piece; skipping");
            // Stands in for a placement, so that the host does not wait for a player who has
            // nothing to place.
            SendSkippedPlacement(player->networkNumber);
        }
    }

    showingPlacementWarning = false;
    if (placementEndingMessageInstance) placementEndingMessageInstance->Hide(false);
    // From now on an expired clock makes DoPlaceMode remove pieces rather than close the box.
    placeStarted = true;
    piecesRemoved = false;
    removalRequested = false;
    placementTimer = GameSettings::GetInstance().PlaceTime;
}

// Uses the ordinary message for a placed piece, with position, scale and id at zero, so the host
// gets a report although nothing was put down.
void VersusControl::SendSkippedPlacement(int networkNumber) {
    MsgPiecePlaced message;
    message.PlayerNumber = networkNumber;
    message.PiecePosition = Vec3();
    message.PieceScale = Vec3();
    message.PieceID = 0;
    Net::SendToHost(message);
}

// The host's watch over the placement

void VersusControl::DoPlaceMode() {
    if (!HasAuthority()) return;
    if (readyMessageInstance) readyMessageInstance->Hide(false);
    // While scoreTimer runs, neither the clock nor the phase moves on.
    if (scoreTimer > 0) return;
    const GameSettings& settings = GameSettings::GetInstance();

    if (playersLeftToPlace()) {
        if (!settings.UsePlaceTimer) return;
        if (!paused) placementTimer -= Time::UnscaledDelta();
        // The warning goes out a second ahead of its own length: with a PlacementWarnTime of 5,
        // once 6 seconds or less are left. The flag keeps it from going out again in the next
        // frame.
        if (placementTimer > 0 && placementTimer <= settings.PlacementWarnTime + WarningLead &&
            !showingPlacementWarning) {
            Log::Info("Sending RPC to show placement warning");
            RpcShowPlacementWarning(settings.PlacementWarnTime, placeStarted);
            showingPlacementWarning = true;
        }
        if (placementTimer > 0) return;
        if (placeStarted) {
            // Two guards for one request: removalRequested covers the time until the call is
            // carried out, piecesRemoved the time after it.
            if (!piecesRemoved && !removalRequested) {
                Log::Info("Sending RPC to remove unplaced objects");
                removalRequested = true;
                RpcRemoveUnplacedObjects();
            }
        } else if (showingPlacementWarning) {
            Log::Info("Sending RPC to close party box");
            // The picking ran out of time. Clearing the flag keeps this from being sent again, and
            // the warning cannot set it anew because the clock is no longer above 0.
            RpcSendPlacementTimerDone();
            showingPlacementWarning = false;
        }
        return;
    }

    if (settings.GameMode() == GameMode::PARTY && remainingPartyBoxes > 0) {
        // boxRequested stands until showPartyBox runs; without it the frames in between could ask
        // for further boxes.
        if (!AreAllPiecesReady() || boxRequested) return;
        if (settings.partyBoxMode == PartyBoxMode::Standard) {
            boxRequested = true;
            RpcShowPartyBox();
        } else if (settings.partyBoxMode == PartyBoxMode::AutoRandom) {
            // Gives each queued player a placement at once instead of a second later, when
            // ForceSelectRandomBlocks repeats the setup.
            SetupPartyBoxForRound(false);
            StartRoutine(DelayRpcForceSelectRandomBlocks());
        }
        return;
    }
    TryToStartRun();
}

void VersusControl::TryToStartRun() {
    // The timer advances only while nobody has a piece left to place and no box is due;
    // ToPlaceMode sets it back. Past the limit, unready pieces no longer hold up the run, though
    // objectsHoldingUpPlacePhase still does.
    forcePlacePhaseContinueTimer += Time::UnscaledDelta();
    const bool forced = forcePlacePhaseContinueTimer > forcePlacePhaseContinueTime;
    if (!(AreAllPiecesReady() || forced) || objectsHoldingUpPlacePhase > 0 || ChangingToPlayPhase) return;
    // Set before the routine starts, so the next frame does not start a second one.
    ChangingToPlayPhase = true;

    if (forced) {
        Log::Warning(
            "Game Forced Place Phase to continue with timer.  Clearing all unplaced blocks.  This should not happen.   "
            "If it does happen, requires investigation.");
        // Goes through a copy, because destroying a piece may change the list being walked.
        for (const Ref<Placeable>& piece : std::vector(Placeable::AllPlaceables())) {
            if (!piece || piece->Placed()) continue;
            Log::Warning("Block:{} was unplaced.  Deleteting", piece->GetObject().Name());
            piece->DestroySelf(true, false, true);
        }
    }
    StartRoutine(ChangeToPlayPhaseDelayed());
}

// A missing piece or one marked for destruction holds nobody up, and an empty list counts as
// ready.
bool VersusControl::AreAllPiecesReady() const {
    return std::ranges::all_of(PlacedThisRound, [](const Placeable* piece) {
        return !piece || piece->Placed() || piece->MarkedForDestruction();
    });
}

Routine VersusControl::ChangeToPlayPhaseDelayed() {
    co_await Seconds(0.1f);
    // The end of PLACE is announced before nextPhase is set, and the guard of TryToStartRun is
    // lifted last.
    GameEventManager::SendEvent(EndPhaseEvent{GamePhase::PLACE});
    nextPhase = GamePhase::PLAY;
    ChangingToPlayPhase = false;
}

Routine VersusControl::ReadyForTheRun(Ref<Placeable> piece) {
    // Its parts and riders are put down after it, within the same step.
    co_await NextStep();
    // Checked after the wait, during which the piece may have gone or the phase may have changed.
    if (!piece || Phase() != GamePhase::PLAY) co_return;
    const Object& landed = piece->GetObject();
    for (Placeable* standing : PlacedBlocks()) {
        if (!standing || standing->MarkedForDestruction() || standing->PickedUp()) continue;
        const Object& object = standing->GetObject();
        // Switches the landed piece itself and those attached beneath it; pieces picked up or
        // about to be destroyed were passed over above.
        if (&object == &landed || object.IsUnder(landed)) standing->SwitchColliderTo(ColliderModeEnum::RunPhase);
    }
}

void VersusControl::RpcShowPlacementWarning(float time, bool showText) {
    REMOTE_CALL(RpcShowPlacementWarning, time, showText);
    if (placementEndingMessageInstance) placementEndingMessageInstance->Show(time, showText);
}

void VersusControl::RpcSendPlacementTimerDone() {
    REMOTE_CALL(RpcSendPlacementTimerDone);
    GameEventManager::SendEvent(PlacementTimerDoneEvent{});
}

void VersusControl::RpcRemoveUnplacedObjects() {
    REMOTE_CALL(RpcRemoveUnplacedObjects);
    // The request is now carried out; from here piecesRemoved tells whether another one is needed.
    if (HasAuthority()) removalRequested = false;
    if (piecesRemoved) return;
    GameEventManager::SendEvent(PlacementTimerDoneEvent{});

    std::vector<Ref<GamePlayer>> players = QueuedPlayers();
    // One player builds at a time in hot seat, and HandOutCreativePieces has already moved that
    // one to the back.
    if (UsingHotSeat() && !players.empty()) players = {players.back()};
    for (const GamePlayer* player : players) {
        const Ref<PiecePlacementCursor> cursor = player->CursorInstance.As<PiecePlacementCursor>();
        if (!cursor) continue;
        // Only a new piece goes: one lifted from the level was placed there before, and the level keeps it.
        if (!cursor->ReturnLiftedPiece()) CheckNullAndDestroy(cursor->Piece());
        if (int* left = PlacementsOf(player->networkNumber)) *left = 0;
        // What follows is for a cursor still in use by a player on this machine, so the other
        // machines do not report the same skip.
        if (!cursor->Enabled() || !player->IsLocalPlayer()) continue;
        cursor->SetPiece(nullptr, false, true);
        if (HasAuthority()) cursor->RpcSetPlacementsLeftText(0);
        SendSkippedPlacement(player->networkNumber);
        Log::Info("{} Done placement timer", cursor->GetObject().Name());
    }

    if (UsingHotSeat()) {
        // The next builder gets a full clock, and piecesRemoved goes back to false so that late
        // pieces of theirs can be removed too.
        placementTimer = GameSettings::GetInstance().PlaceTime;
        showingPlacementWarning = false;
        if (placementEndingMessageInstance) placementEndingMessageInstance->Hide(false);
        piecesRemoved = false;
    } else {
        // Stays set until ToPlaceMode or SetupPlacementCursors clears it, so a repeated call in
        // between removes nothing.
        piecesRemoved = true;
    }
}

}  // namespace brambleton
