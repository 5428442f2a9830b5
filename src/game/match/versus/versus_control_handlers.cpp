/*
 * Reacts to game events and input during a match: it keeps count of the placements left, retires
 * the cursors of players who are done, passes hot-seat turns and takes leavers out. Placement
 * messages, destroyed pieces and skips all alter the same counts, and a count that runs out hides
 * the player's cursor and, in hot seat, brings on the next player. Several steps are limited to
 * the peer with authority, while the others run wherever the event arrives. In hot seat, input is
 * filtered by whose turn it is before the base class sees it.
 */
#include "engine/system/log.h"
#include "engine/system/text/enum_names.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/cursors/party_pick_cursor.h"
#include "game/cursors/piece_placement_cursor.h"
#include "game/hud/banners/round_banners.h"
#include "game/hud/scoreboards/graph_score_board.h"
#include "game/input/input_event.h"
#include "game/match/party_box/party_box.h"
#include "game/match/scoring/score_keeper.h"
#include "game/match/versus/versus_control.h"
#include "game/net/messages/piece_messages.h"
#include "game/net/players/game_player.h"
#include "game/pieces/placeable.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/stage/level.h"

namespace brambleton {
namespace {

bool IsCreative() {
    return GameSettings::GetInstance().GameMode() == GameMode::CREATIVE;
}

bool HasBitOf(const InputEvent& event, const GamePlayer* player) {
    // Local numbers start at 1 and use the bit one below: number 3 matches a mask of 4, since 4
    // shifted right by 2 leaves 1. The test for above 0 also prevents a shift by a negative
    // amount.
    return player && player->localNumber > 0 && (event.PlayerBitMask >> (player->localNumber - 1) & 1) != 0;
}

}  // namespace

void VersusControl::handleEvent(const GameEvent& event) {
    GameControl::handleEvent(event);
    if (auto* removed = event.As<GamePlayerRemovedEvent>()) {
        OnPlayerRemoved(removed->PlayerNetworkNumber);
    } else if (auto* disconnect = event.As<NetworkClientDisconnectEvent>()) {
        Log::Info("Client removed from game");
        fadeToLobby();
        GameEventManager::SendEvent(NetworkClientCleanedUpEvent{disconnect->ConnectionToClient});
    } else if (auto* destroyed = event.As<DestroyPieceEvent>()) {
        // In creative mode, destroying a piece that is picked up costs its player a placement. The
        // count is lowered here on the host, which then refreshes the number shown at the cursor.
        if (Phase() == GamePhase::PLACE && IsCreative() && HasAuthority() && destroyed->Piece &&
            destroyed->Piece->PickedUp()) {
            if (int* left = PlacementsOf(destroyed->PlayerNetworkNumber)) {
                --*left;
                OnRemainingPlacementsChanged(destroyed->PlayerNetworkNumber);
            }
        }
    } else if (auto* placed = event.As<PiecePlacedEvent>()) {
        // Players are numbered from 1, so 0 stands for no player, both here and in the check
        // below.
        if (placed->PlayerNumber != 0 && placed->PlacedBlock) {
            Log::Info("{} placed {}({} left)", placed->PlayerNumber, placed->PlacedBlock->GetObject().Name(),
                      PlacementsLeft(placed->PlayerNumber));
        }
        // After a stall on the line a player's piece can land once the run has begun, past the pass that readied
        // the others for it; without its own, its hazards would harm nobody on this peer alone.
        if (Phase() == GamePhase::PLAY && placed->PlayerNumber != 0 && placed->PlacedBlock) {
            StartRoutine(ReadyForTheRun(placed->PlacedBlock));
        }
    } else if (auto* skipped = event.As<PlacementSkippedEvent>()) {
        OnPlacementSkipped(skipped->PlayerNumber);
    } else if (auto* spawned = event.As<PartyCursorSpawnedEvent>()) {
        if (spawned->SpawnedCursor) OnPartyCursorSpawned(*spawned->SpawnedCursor);
    } else if (auto* ended = event.As<EndPhaseEvent>()) {
        // The front of the queue is the player whose run has just ended. Moving them to the back
        // turns A, B, C into B, C, A, so B is next.
        if (ended->Phase == GamePhase::PLAY && UsingHotSeat() && !PlayerQueue.empty()) {
            PlayerQueue.push_back(PlayerQueue.front());
            PlayerQueue.pop_front();
        }
    } else if (auto* started = event.As<StartPhaseEvent>()) {
        if (started->Phase == GamePhase::PLAY && placementEndingMessageInstance) {
            placementEndingMessageInstance->Hide(false);
        }
    } else if (auto* box = event.As<PartyBoxEvent>()) {
        // The cursors come out when the box closes, not when it opens.
        if (!box->Opened) SetupPlacementCursors();
    } else if (auto* message = MessageIn<MsgPiecePlaced>(event)) {
        // A skip is left out here because it uses up no single placement: OnPlacementSkipped sets
        // the whole count to 0.
        if (!message->Skips()) OnPlacementCounted(message->PlayerNumber, message->PieceID, message->ResetPosition);
    } else if (auto* report = MessageIn<MsgForcedPieceSpawned>(event)) {
        if (HasAuthority()) OnForcedPieceSpawned(report->playerNumber);
    }
}

int* VersusControl::PlacementsOf(int networkNumber) {
    // Numbers come from peers, so one outside the match counts nothing.
    return IsValidIndex(RemainingPlacements, networkNumber - 1) ? &RemainingPlacements[networkNumber - 1] : nullptr;
}

// Placements

void VersusControl::OnPlacementCounted(int playerNumber, int pieceID, bool resetPosition) {
    int* left = PlacementsOf(playerNumber);
    if (!left) return Log::Warning("Placement of piece {} by unknown player {} ignored", pieceID, playerNumber);
    const Ref<Placeable> piece = Placeable::FindByID(pieceID);
    // Only a piece that is missing after the time ran out, or outside the placement, is passed
    // over. If it is missing during a placement still under way, the count goes down all the same,
    // so that the round is not held up waiting for it.
    if (!piece && (piecesRemoved || Phase() != GamePhase::PLACE)) {
        // Sent just before the time ran out, it reached the host after the unplaced pieces were cleared away on
        // every peer: the piece is gone everywhere, and the player has nothing left to place.
        return Log::Info("Placement of piece {} by player {} came after the time ran out", pieceID, playerNumber);
    }
    // With resetPosition the piece is recorded but no placement is used up.
    if (!resetPosition) --*left;
    if (piece) {
        PlacedThisRound.push_back(piece);
    } else {
        Log::Error("Piece not added to PlacedThisRound: ID {} not found.", pieceID);
    }
    OnRemainingPlacementsChanged(playerNumber);
}

void VersusControl::OnRemainingPlacementsChanged(int playerNumber) {
    const int left = PlacementsLeft(playerNumber);
    const Ref<GamePlayer> player = FindQueuedPlayer(playerNumber);
    // The player may have left the queue or have no cursor. The count still has to be acted on, so
    // a null cursor is carried along and checked before each use.
    Cursor* cursor = player ? player->CursorInstance.Get() : nullptr;
    if (HasAuthority() && IsCreative()) {
        // The cast gives null for another kind of cursor, or for none, and then no text is sent.
        if (auto* placementCursor = dynamic_cast<PiecePlacementCursor*>(cursor)) {
            placementCursor->RpcSetPlacementsLeftText(left);
        }
    }
    if (left > 0) return;

    Log::Info("Player {} done placing", playerNumber);
    if (cursor) StopTracking(*cursor);
    // The player used up their placements, so the next one starts with a full clock.
    if (UsingHotSeat()) PassHotSeatTurn(true);
}

void VersusControl::OnPlacementSkipped(int playerNumber) {
    // Gives up everything the player had left, not just one placement.
    if (int* left = PlacementsOf(playerNumber)) *left = 0;
    Log::Info("Placement skipped");
    if (const Ref<GamePlayer> player = FindQueuedPlayer(playerNumber); player && player->CursorInstance) {
        StopTracking(*player->CursorInstance);
    }
    // Unlike after a finished placement, the clock is not restarted for the next player.
    if (UsingHotSeat()) PassHotSeatTurn(false);
}

void VersusControl::StopTracking(Cursor& cursor) const {
    MainCamera->RemoveTarget(cursor);
    // Asked after the removal, as this cursor would otherwise still count. With nobody left to
    // follow, the camera is told to show all players.
    if (!MainCamera->AnyPlayersTracked()) MainCamera->ForceShowAllPlayer(true);
    cursor.Hide();
}

void VersusControl::PassHotSeatTurn(bool restartTimer) {
    // Once nobody has a placement left, the queue keeps its order and the clock is not touched.
    if (!playersLeftToPlace() || PlayerQueue.empty()) return;
    GamePlayer* next = PlayerQueue.front();
    // The player coming on goes straight to the back, so during a placement the front is the one
    // after them. That is why lastToBuild keeps track of the turn.
    PlayerQueue.pop_front();
    PlayerQueue.push_back(next);
    if (!next) return;

    const Character* character = next->CharacterInstance;
    Log::Info("Switching hotseat to {}",
              character ? EnumName(character->CharacterSprite) : EnumName(next->PickedAnimal));
    BringOutCursor(*next, LevelLayout->CursorSpawnPoint->Position());
    // PassesHotSeatFilter compares this with each player's turn order, so from here on the pad's
    // input counts for the new player.
    lastToBuild = next->TurnOrder;
    if (!restartTimer) return;
    placementTimer = GameSettings::GetInstance().PlaceTime;
    showingPlacementWarning = false;
    if (placementEndingMessageInstance) placementEndingMessageInstance->Hide(false);
    // Cleared along with the clock, as it stands for one expiry. Left set, it would make
    // OnPlacementCounted take a missing piece of the new turn for a late one.
    piecesRemoved = false;
}

// Players

void VersusControl::OnPlayerRemoved(int networkNumber) {
    Log::Info("Player removed from game");
    if (const Ref<GamePlayer> player = FindQueuedPlayer(networkNumber)) {
        if (graphScoreBoardInstance) graphScoreBoardInstance->MarkPlayerDisconnected(player->PickedAnimal);
        // Freezes the score record, so that later points and tallies pass the leaver by while the
        // total stays readable.
        ScoreKeeper::Instance().MarkPlayerDisconnected(player);
    }
    // On the host the leaver's cursor may be gone already; its placements must not hold the others.
    if (int* left = PlacementsOf(networkNumber)) *left = 0;
    RemoveFromMatch(networkNumber);

    if (Phase() == GamePhase::SUDDENDEATH && HasAuthority()) {
        // Worked out after the leaver is removed, so the remaining players are measured against
        // the current target. If none of them reaches it, or nobody remains, the host ends the
        // match.
        const int target = maxScore();
        const bool contenderLeft = std::ranges::any_of(QueuedPlayers(), [target](GamePlayer* player) {
            return ScoreKeeper::Instance().GetPlayerTotal(player) >= target;
        });
        if (!contenderLeft) fadeToLobby();
    }
    resetTurnOrders();
}

void VersusControl::OnPartyCursorSpawned(PartyPickCursor& cursor) const {
    if (!partyBoxInstance) return Log::Error("ERROR: Party box not spawned.");
    cursor.GetObject().SetParent(&partyBoxInstance->GetObject());
    // Each peer attaches the cursor to its box, but only the one with authority over the cursor
    // goes on to place it and set its bounds and camera.
    if (!cursor.HasAuthority()) return;
    const Vec3 centre(0, 0, 1);
    // A local position is relative to the parent, so the cursor has to be attached to the box
    // first.
    cursor.GetObject().SetLocalPosition(centre);
    cursor.SetBounds(Bounds{centre, partyBoxInstance->BoundingBox.size});
    cursor.UseCamera = partyBoxInstance->UICamera;
}

// Input

void VersusControl::ReceiveEvent(InputEvent& event) {
    // In hot seat, an event that fails the filter is dropped before the base class sees it.
    if (!UsingHotSeat() || PassesHotSeatFilter(event)) GameControl::ReceiveEvent(event);
}

bool VersusControl::PassesHotSeatFilter(const InputEvent& event) const {
    // An event that belongs to no player is refused in every phase, even those that let everybody
    // through.
    if (event.PlayerBitMask == 0) return false;
    switch (Phase()) {
        case GamePhase::PLAY:
        // In a run the player on turn is at the front of the queue, whereas PassHotSeatTurn has
        // moved the one who is placing to the back. The two phases therefore need different tests.
        case GamePhase::SUDDENDEATH: return !PlayerQueue.empty() && HasBitOf(event, PlayerQueue.front());
        case GamePhase::PLACE:
            return std::ranges::any_of(QueuedPlayers(), [&](const GamePlayer* player) {
                return player->TurnOrder == lastToBuild && HasBitOf(event, player);
            });
        // Outside runs and placements there is no turn to guard, so any player's input passes.
        default: return true;
    }
}

}  // namespace brambleton
