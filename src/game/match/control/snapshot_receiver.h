#pragma once

#include <optional>

#include "engine/system/containers.h"

namespace brambleton {

/// Puts a level snapshot together again that is too long for one call. It trusts neither the length nor the chunks.
class SnapshotReceiver {
public:
    /// Bytes. Anything shorter travels in one piece.
    static constexpr size_t ChunkSize = 31743;
    static constexpr size_t MaxLength = 20 * 1024 * 1024;

    /// Drops an unfinished transfer. False if no snapshot can be that long, or that short.
    bool Begin(size_t length);

    /// Answers with the whole once this was the last chunk. One that does not fit is logged and dropped.
    std::optional<Bytes> Append(const Bytes& chunk);

private:
    Bytes received;
    size_t announcedLength = 0;  ///< 0 outside a transfer.
};

}  // namespace brambleton
