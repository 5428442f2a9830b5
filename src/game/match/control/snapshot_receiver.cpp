/*
 * Collects chunks in order until the announced length is reached: for 70000 bytes, the chunk that
 * brings 63486 up to 70000 returns the whole.
 */
#include "game/match/control/snapshot_receiver.h"

#include "engine/system/log.h"

namespace brambleton {

bool SnapshotReceiver::Begin(size_t length) {
    received.clear();
    announcedLength = length <= MaxLength ? length : 0;
    return announcedLength > 0;
}

std::optional<Bytes> SnapshotReceiver::Append(const Bytes& chunk) {
    if (announcedLength == 0 || received.size() + chunk.size() > announcedLength) {
        Log::Error("Dropped a snapshot chunk of {} bytes that was not announced", chunk.size());
        return std::nullopt;
    }
    received.insert(received.end(), chunk.begin(), chunk.end());
    if (received.size() < announcedLength) return std::nullopt;
    // Ends the transfer, so a further chunk is refused until Begin is called again.
    announcedLength = 0;
    return std::exchange(received, {});
}

}  // namespace brambleton
