/*
 * Carries the host's level to the clients and ties network surrogates to their pieces. The host
 * compresses the snapshot on a worker, sends it whole or in chunks, and waits until
 * playerNumbersStillLoadingSnapshot is empty. A client puts the chunks together, has the
 * QuickSaver unpack and apply them, and reports back for its local players; a failure on the way
 * aborts the set-up. The same list decides whether a new surrogate is announced at once or
 * deferred, and a surrogate that arrives before its piece waits among the orphans.
 */
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/scene/lifecycle/guard.h"
#include "engine/system/codecs/lzma.h"
#include "engine/system/log.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/core/xml/xml_document.h"
#include "game/match/control/match_kit.h"
#include "game/match/game_control.h"
#include "game/net/messages/match_messages.h"
#include "game/net/messages/piece_messages.h"
#include "game/net/network_surrogate.h"
#include "game/net/players/game_player.h"
#include "game/net/players/network_player_tracker.h"
#include "game/pieces/placeable.h"
#include "game/saves/snapshots/quick_saver.h"

namespace brambleton {
namespace {

/// Frames for which a surrogate waits for its piece.
constexpr int MaxLinkAttempts = 3601;

// Tells the two forms apart by the first byte: XML text starts with '<', and anything else is
// taken as already compressed and passed on as it is. An empty snapshot makes at(0) throw, so it
// yields no result.
Bytes Packed(const Bytes& snapshot) {
    if (snapshot.at(0) != '<') {
        Log::Info("Snapshot was already compressed (Size: {} bytes).", snapshot.size());
        return snapshot;
    }
    Bytes packed = Lzma::Compress(snapshot);
    Log::Info("Compressed {} byte snapshot to {} bytes.", snapshot.size(), packed.size());
    return packed;
}

}  // namespace

Ref<QuickSaver> GameControl::FindSaver() const {
    Ref<QuickSaver> saver = Find<QuickSaver>();
    if (!saver) Log::Error("QuickSaver component not found on game controller!");
    return saver;
}

// Gives the client's pieces the host's IDs by their place in the hierarchy: paths[i] belongs to
// IDs[i]. Lists of different lengths are refused as a whole, since the pairing could not be relied
// on. A single path that leads nowhere is logged and the others still apply; the saver is told in
// either case.
void GameControl::RpcPropagateBlockIDs(const std::vector<std::string>& paths, const std::vector<int>& IDs) {
    REMOTE_CALL(RpcPropagateBlockIDs, paths, IDs);
    if (HasAuthority()) return;
    Log::Info("Propagating initial level placeable IDs on client...");
    if (paths.size() != IDs.size())
        return Log::Error("Cannot propagate block IDs: paths and IDs have different lengths");

    for (size_t index = 0; index < paths.size(); ++index) {
        const Object* node = QuickSaver::GetTransformFromHierarchyPath(paths[index]);
        if (Placeable* piece = node ? node->Find<Placeable>().Get() : nullptr) {
            piece->ID = IDs[index];
        } else {
            Log::Error("PropagateBlockIDs: Could not find placeable {} at path: {}", IDs[index], paths[index]);
        }
    }
    if (QuickSaver* saver = FindSaver()) saver->OnClientBlockIDsPropagated();
}

// Sending a snapshot

void GameControl::CompressAndSendSnapshotBytes(const Bytes& bytes, Action onAllClientsLoadedSnapshot) {
    if (!HasAuthority()) return;
    // The list is filled before the compression starts, so surrogates spawned while the worker is
    // busy are already deferred. Local players are left out because the host has the level; with
    // nobody else in the game the list stays empty.
    playerNumbersStillLoadingSnapshot.clear();
    for (const GamePlayer* player : Tracker().GetGamePlayers()) {
        if (!player->IsLocalPlayer()) playerNumbersStillLoadingSnapshot.push_back(player->networkNumber);
    }
    // A full level takes several frames to compress, so the file worker does it and the level goes out whole after.
    auto payload = std::make_shared<Bytes>();
    // The first function fills the payload on the worker and the second sends it afterwards; both
    // share the buffer, so it outlives this call.
    WorkerThreadManager::Instance().AddFileOpJob(
        [payload, bytes] { *payload = Packed(bytes); },
        [self = Ref(this), payload, onLoaded = std::move(onAllClientsLoadedSnapshot)]() mutable {
            // The controller may have been destroyed or stopped while the worker was compressing.
            if (self && !self->HasStopped()) self->SendSnapshot(*payload, std::move(onLoaded));
        });
}

void GameControl::SendSnapshot(const Bytes& payload, Action onAllClientsLoadedSnapshot) {
    // The payload starts out empty and is filled only when packing succeeds, so an empty one means
    // that there is nothing to send.
    if (payload.empty()) {
        Log::Error("The level could not be compressed for the other players");
        return AbortSetup();
    }
    if (payload.size() < SnapshotReceiver::ChunkSize) {
        RpcLoadCompressedSnapshot(payload);
    } else {
        // The length has to go out before the chunks, because the receiver drops chunks that come
        // without an announced transfer.
        RpcSetUpCompressedSnapshotTransfer(static_cast<uint32_t>(payload.size()));
        // The last chunk is cut to what is left: 70000 bytes go out as 31743, 31743 and 6514. A
        // payload of exactly ChunkSize also comes this way, as a single chunk.
        for (size_t sent = 0; sent < payload.size(); sent += SnapshotReceiver::ChunkSize) {
            const size_t end = std::min(sent + SnapshotReceiver::ChunkSize, payload.size());
            RpcSendCompressedSnapshotChunk(Bytes(payload.data() + sent, payload.data() + end));
        }
    }
    StartRoutine(WaitForAllClientsToLoadSnapshot(std::move(onAllClientsLoadedSnapshot)));
}

Routine GameControl::WaitForAllClientsToLoadSnapshot(Action onAllClientsLoadedSnapshot) {
    const auto kickIfLoading = [this](int number) {
        // Checked again for each number, so a player who has finished loading is not kicked.
        if (Contains(playerNumbersStillLoadingSnapshot, number)) KickSilentPlayer(number);
    };
    co_await WaitForPeers([this] { return PlayersStillLoadingSnapshot(); }, kickIfLoading);
    // SpawnNetSurrogate consults this list, so a leftover number would keep later surrogates
    // deferred.
    playerNumbersStillLoadingSnapshot.clear();
    Log::Info("All clients are done loading the snapshot!");
    onAllClientsLoadedSnapshot();
}

// Also prunes the list: numbers that no longer have a game player are dropped first, so somebody
// who left cannot hold up the others.
bool GameControl::PlayersStillLoadingSnapshot() {
    std::erase_if(playerNumbersStillLoadingSnapshot, [](int number) { return !Tracker().GetGamePlayer(number); });
    return !playerNumbersStillLoadingSnapshot.empty();
}

// Receiving it

void GameControl::RpcLoadCompressedSnapshot(const Bytes& compressedBytes) {
    REMOTE_CALL(RpcLoadCompressedSnapshot, compressedBytes);
    if (!HasAuthority()) LoadReceivedSnapshot(compressedBytes);
}

void GameControl::RpcSetUpCompressedSnapshotTransfer(uint32_t bufferLength) {
    REMOTE_CALL(RpcSetUpCompressedSnapshotTransfer, bufferLength);
    // A refused length takes the same path as unreadable XML: the null document is logged and the
    // set-up aborted.
    if (!HasAuthority() && !snapshotReceiver.Begin(bufferLength)) LoadDecompressedSnapshotXmlDocument(nullptr);
}

void GameControl::RpcSendCompressedSnapshotChunk(const Bytes& buffer) {
    REMOTE_CALL(RpcSendCompressedSnapshotChunk, buffer);
    if (HasAuthority() || deadSession) return;
    // Append answers with nothing until the last chunk is in, so loading starts once per transfer.
    if (std::optional<Bytes> whole = snapshotReceiver.Append(buffer)) LoadReceivedSnapshot(std::move(*whole));
}

void GameControl::LoadReceivedSnapshot(Bytes compressedBytes) {
    QuickSaver* saver = FindSaver();
    if (!saver) return AbortSetup();
    // Loading is threaded, so the callback has to check that the controller still exists and has
    // not stopped before it touches the level.
    saver->LoadCompressedSnapshotThreaded(std::move(compressedBytes), [self = Ref(this)](const XmlDocument& doc) {
        if (self && !self->HasStopped()) self->LoadDecompressedSnapshotXmlDocument(doc.get());
    });
}

void GameControl::LoadDecompressedSnapshotXmlDocument(const pugi::xml_document* doc) {
    if (!doc) {
        Log::Error("Loading decompressed snapshot XML failed!");
        return AbortSetup();
    }
    Ref<QuickSaver> saver = FindSaver();
    // Starts as false, so a load that breaks off before it returns counts as failed, just like one
    // that reports failure.
    bool applied = false;
    Guard(this, "Applying the host's snapshot", [&] { applied = saver->LoadSnapshotFromXmlDocument(*doc); });
    if (!applied) return AbortSetup();

    QuickSaver::lastLoadedXml = GetXmlString(*doc);
    Log::Info("Successfully loaded snapshot from XML Document");
    // The host waits for player numbers, not for machines, so a client with two local players
    // sends two reports.
    for (const GamePlayer* player : Tracker().GetGamePlayers()) {
        if (!player->IsLocalPlayer()) continue;
        MsgSnapshotLoadingDone report;
        report.PlayerNetworkNumber = player->networkNumber;
        Net::SendToHost(report);
    }
}

// Surrogates

void GameControl::SpawnNetSurrogate(int spawnForBlockID) {
    Log::Info("Spawning network surrogate");
    Ref<NetworkSurrogate> surrogate = kit->NetSurrogateTemplate.Instantiate();
    Net::Spawn(surrogate->GetObject());
    // A client that is still loading may not have the piece yet, so the announcement is kept back.
    // The surrogate itself is spawned either way, and its ID is read after that.
    if (PlayersStillLoadingSnapshot()) {
        deferredNetworkSurrogateMessages.emplace_back(surrogate->GetNetId(), spawnForBlockID);
    } else {
        AnnounceSurrogate(surrogate->GetNetId(), spawnForBlockID);
    }
}

void GameControl::AnnounceSurrogate(NetId surrogate, int pieceID) {
    MsgNetworkSurrogateSpawned message;
    message.NetSurrogateID = surrogate;
    message.SpawnedForPieceID = pieceID;
    Net::SendToAll(message);
}

void GameControl::BindNetSurrogate(const MsgNetworkSurrogateSpawned& message) {
    const int pieceID = message.SpawnedForPieceID;
    Ref<NetworkSurrogate> surrogate = Net::Find<NetworkSurrogate>(message.NetSurrogateID);
    if (!surrogate) return Log::Error("Could not find local netsurrogate object with ID {}", message.NetSurrogateID);
    if (TryLinkSurrogate(*surrogate, pieceID)) {
        return Log::Info("Found placeable {} for netsurrogate with ID {}", pieceID, message.NetSurrogateID);
    }

    // The announcement may well overtake the piece; it is an error only if the piece never comes.
    Log::Warning("Could not attach spawned netsurrogate to object with ID {}: local block not found.", pieceID);
    // One orphan is kept per piece ID. The first stays registered and a second is only logged.
    if (orphanedNetSurrogates.contains(pieceID)) {
        return Log::Error("An orphaned net surrogate has already been registered for placeable {}", pieceID);
    }
    orphanedNetSurrogates[pieceID] = surrogate;
}

// Changes nothing when the piece is not there yet, so it can be repeated until it succeeds. On
// success the surrogate sits at the piece's origin and follows it as a child.
bool GameControl::TryLinkSurrogate(NetworkSurrogate& surrogate, int pieceID) {
    Placeable* piece = FindPlacedBlock(pieceID);
    if (!piece) return false;
    surrogate.GetObject().SetParent(&piece->GetObject());
    surrogate.GetObject().SetLocalPosition(Vec3());
    piece->LinkSurrogate(surrogate);
    return true;
}

// Makes one attempt per call for every waiting surrogate and drops those that are settled. The
// count is kept on the surrogate: failures 1 to 3600 leave it waiting, and a failure on attempt
// 3601 destroys it.
void GameControl::TryFlushOrphanedNetSurrogates() {
    orphanedNetSurrogates.erase_if([this](const auto& orphan) {
        const auto& [pieceID, surrogate] = orphan;
        if (!surrogate) return false;
        const int attempts = ++surrogate->linkAttempts;
        if (TryLinkSurrogate(*surrogate, pieceID)) {
            Log::Info("Found placeable {} for orphaned net surrogate after {} attempts.", pieceID, attempts);
            return true;
        }
        if (attempts < MaxLinkAttempts) return false;
        surrogate->GetObject().Destroy();
        Log::Error("Could not link netsurrogate to intended placeable ({}) after a reasonably long time. Aborting.",
                   pieceID);
        return true;
    });
}

}  // namespace brambleton
