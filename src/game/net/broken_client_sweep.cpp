#include "game/net/broken_client_sweep.h"

#include "engine/net/net.h"
#include "engine/net/net_connection.h"
#include "engine/system/log.h"

namespace brambleton {
namespace {

// All in seconds.
constexpr float SweepInterval = 1;
/// What a new connection gets to add its first player. On a poor line its welcome and then its first player may each
/// be lost a few times, every resend waiting up to 2 s: a grace of 3 s dropped such clients as they joined.
constexpr float brokenClientTimeoutBuffer = 10;
constexpr float brokenClientTimeout = 0.25f;

/// Counts from 0 at the first call for a connection.
float Accumulate(OrderedMap<Ref<NetConnection>, float>& times, const Ref<NetConnection>& connection, float elapsed) {
    const bool known = times.contains(connection);
    return times[connection] += known ? elapsed : 0;
}

}  // namespace

void BrokenClientSweep::Advance(float unscaledSeconds) {
    brokenClientTimer += unscaledSeconds;
    if (brokenClientTimer > SweepInterval) DisconnectBrokenClients(std::exchange(brokenClientTimer, 0));
}

void BrokenClientSweep::DisconnectBrokenClients(float elapsed) {
    const auto isGone = [](const auto& entry) { return !entry.first; };
    connectionLifetimes.erase_if(isGone);
    brokenClientConnections.erase_if(isGone);

    for (const Ref<NetConnection>& connection : Net::Connections()) {
        // The host's own client cannot be hung up on, and may well wait for its first player.
        if (connection->IsLocal()) continue;
        if (Accumulate(connectionLifetimes, connection, elapsed) < brokenClientTimeoutBuffer) continue;

        if (!connection->Players().empty()) {
            brokenClientConnections.erase(connection);
        } else if (Accumulate(brokenClientConnections, connection, elapsed) >= brokenClientTimeout) {
            Log::Error("[Net] Client with connectionId {} had no valid player controller for {}s -- disconnecting.",
                       connection->Id(), brokenClientTimeout);
            connectionLifetimes.erase(connection);
            brokenClientConnections.erase(connection);
            connection->Disconnect();
        }
    }
}

}  // namespace brambleton
