/*
 * Keeps the books on the pieces in the level: which are placed, which are active, which hold
 * others, and how much area and challenge they add up to. Registering a piece adds to the totals,
 * and removing a marked one subtracts the same amounts. Destructions reported by other machines
 * are carried out at once if the piece is here, or stored until it arrives. Marked pieces stay
 * listed until destroyMarkedPieces runs at the start of a placing or play phase.
 */
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/match/game_control.h"
#include "game/net/lobby_manager.h"
#include "game/net/lobby_manager_manager.h"
#include "game/net/messages/piece_messages.h"
#include "game/pieces/goal_block.h"
#include "game/pieces/multipiece_block.h"
#include "game/pieces/multipiece_part.h"
#include "game/saves/snapshots/quick_saver.h"
#include "game/stage/level.h"

namespace brambleton {
namespace {

// A destruction reported during one scene load must not hit a piece with the same ID in another,
// so the message's number has to match the current counter.
bool IsThisSceneLoad(int sceneLoadNumber) {
    return sceneLoadNumber == LobbyManagerManager::Instance().SceneLoadCounter;
}

void DestroyAsAnotherPeerDid(Placeable& piece) {
    piece.DestroySelf(false, true, false);
}

template <class T>
void AddOnce(std::vector<Ref<T>>& list, Ref<T> item) {
    if (item && !Contains(list, item)) list.push_back(item);
}

}  // namespace

// Searches the placed pieces only, so a rider that is not placed itself is not found.
Ref<Placeable> GameControl::FindPlacedBlock(int id) const {
    for (const Ref<Placeable>& piece : placedBlocks) {
        if (piece && piece->ID == id) return piece;
    }
    return nullptr;
}

/// Those that are neither on their way out nor in someone's hand.
std::vector<Ref<Placeable>> GameControl::StandingPieces() const {
    std::vector<Ref<Placeable>> pieces = placedBlocks;
    std::erase_if(pieces,
                  [](const Placeable* piece) { return !piece || piece->MarkedForDestruction() || piece->PickedUp(); });
    return pieces;
}

bool GameControl::CurrentLevelHasGoal() const {
    // The level's own goal is tried first, and the scene is searched only if there is none.
    return LevelLayout->Goal || Scene::Find<GoalBlock>();
}

// Lists the piece without touching the totals; RegisterPlacedPiece calls CountPiece separately.
void GameControl::AddBlock(Placeable& piece) {
    AddOnce<Placeable>(placedBlocks, &piece);
    AddOnce(activeBlocks, piece.Find<ActiveBlock>());
    ListAsGlue(piece);
}

void GameControl::RegisterPlacedPiece(Placeable& piece) {
    // Done before the early return, so registering a piece again still picks up riders it has
    // gained.
    ListRiders(piece);
    // Keeps a piece that is registered twice from being counted twice.
    if (Contains(placedBlocks, Ref(&piece))) return;
    placedBlocks.push_back(&piece);
    CountPiece(piece, +1);
    for (const Ref<ActiveBlock>& block : piece.FindAllInChildren<ActiveBlock>()) {
        AddOnce(activeBlocks, block);
        ListAsGlue(*block);
    }

    const MultipieceBlock* row = piece.Find<MultipieceBlock>();
    if (!row) return;
    for (const Ref<Placeable> part : row->Parts) {
        // Each part of a row is listed and counted as a piece of its own, unless it is already
        // placed.
        if (!part || Contains(placedBlocks, part)) continue;
        AddBlock(*part);
        CountPiece(*part, +1);
    }
}

/// A piece puts down what its template glues to it without a word of its own, so it is listed here for a bomb that
/// takes it alone. The piece that carries it counts for it.
void GameControl::ListRiders(const Placeable& piece) {
    for (const Ref<Placeable>& child : piece.ChildPieces) {
        // The search does not go below a child that is skipped here, so what hangs on a placed
        // child is left to that child's own registration.
        if (!child || !child->AttachesToParent || Contains(placedBlocks, child)) continue;
        AddOnce(riders, child);
        ListRiders(*child);
    }
}

// The sign is +1 on placing and -1 on removal. A piece of area 4 and challenge 0 changes the area
// by 4 and leaves challengeBlocks alone. Area and Challenge must not change in between, or the
// totals drift.
void GameControl::CountPiece(const Placeable& piece, int sign) {
    blocksArea += piece.Area * static_cast<float>(sign);
    blocksChallenge += piece.Challenge * static_cast<float>(sign);
    if (piece.Challenge > 0) challengeBlocks += sign;
}

void GameControl::ListAsGlue(Placeable& piece) {
    if (piece.HasReverseAttachments()) AddOnce<Placeable>(attachments, &piece);
}

void GameControl::ActivateBlocks() {
    std::erase_if(activeBlocks, [](const ActiveBlock* block) { return !block; });
    // Loops over a copy, so activating a block may add to or remove from activeBlocks without
    // breaking the loop.
    for (const Ref<ActiveBlock>& block : std::vector(activeBlocks)) {
        if (block && !block->Active()) block->SetActive(true);
    }
}

void GameControl::AfterAPhysicsStep() {
    checkAttachments();
    firstPlayFrame = false;
    // The attachments are checked in whatever phase this lands, but colliders switch to the run
    // only if play is still on.
    if (phase != GamePhase::PLAY) return;
    for (Placeable* piece : StandingPieces()) piece->SwitchColliderTo(ColliderModeEnum::RunPhase);
    GameEventManager::SendEvent(TurnOffCheckColliders{});
}

// Destruction

void GameControl::OnPieceDestroyed(Placeable& piece) {
    QuickSaver* saver = Find<QuickSaver>();
    if (!saver) return;
    // A goal block takes the second path even when it is marked as saveable.
    if (piece.IsSaveable && !dynamic_cast<GoalBlock*>(&piece)) {
        saver->OnPieceDestroyed(piece);
    } else {
        saver->OnUnsaveablePieceDestroyed(piece);
    }
}

void GameControl::OnRemoteDestruction(const MsgPieceDestroyed& message) {
    // The machine that sent the message needs no second destruction.
    if (LobbyManager::instance()->IsLocalNetworkNumber(message.MachineNetworkNumber)) return;
    if (Placeable* piece = FindPlacedBlock(message.BlockID); piece && IsThisSceneLoad(message.SceneLoadNumber)) {
        DestroyAsAnotherPeerDid(*piece);
    } else if (msgToDestroyBlocks.contains(message.BlockID)) {
        Log::Warning("Block already marked for destruction: {}", message.BlockID);
    } else {
        // The piece has not been placed here yet, or the message belongs to another scene load.
        // ServeWaitingDestructions tries the entry again on each step.
        msgToDestroyBlocks[message.BlockID] = message.SceneLoadNumber;
    }
}

void GameControl::ServeWaitingDestructions() {
    if (msgToDestroyBlocks.empty()) return;
    for (const auto& [id, sceneLoadNumber] : OrderedMap(msgToDestroyBlocks)) {
        Placeable* piece = FindPlacedBlock(id);
        // The entry is kept, so it can still be served once the piece has landed.
        if (!piece || !IsThisSceneLoad(sceneLoadNumber)) continue;
        msgToDestroyBlocks.erase(id);
        DestroyAsAnotherPeerDid(*piece);
    }
}

void GameControl::destroyMarkedPieces() {
    const auto isToGo = [](const Placeable* piece) { return !piece || piece->MarkedForDestruction(); };
    std::vector<Ref<Placeable>> destroyedBlocks;
    std::ranges::copy_if(placedBlocks, std::back_inserter(destroyedBlocks), isToGo);
    // The pieces leave the list before they are destroyed, so placedBlocks holds none of them
    // while the objects go.
    std::erase_if(placedBlocks, isToGo);
    for (Placeable* piece : destroyedBlocks) {
        if (!piece) continue;
        CountPiece(*piece, -1);
        piece->GetObject().Destroy();
    }
    // Riders were never counted on their own, so they go without CountPiece.
    for (const Ref<Placeable>& rider : riders) {
        if (rider && rider->MarkedForDestruction()) rider->GetObject().Destroy();
    }
    std::erase_if(riders, isToGo);
}

}  // namespace brambleton
