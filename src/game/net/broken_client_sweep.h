#pragma once

#include "engine/scene/objects/ref.h"
#include "engine/system/containers.h"

namespace brambleton {

class NetConnection;

/// The host's watch for connections that stay open without a player.
class BrokenClientSweep {
public:
    /// Sweeps about once a second.
    void Advance(float unscaledSeconds);

private:
    void DisconnectBrokenClients(float elapsed);

    OrderedMap<Ref<NetConnection>, float> connectionLifetimes;      ///< Seconds.
    OrderedMap<Ref<NetConnection>, float> brokenClientConnections;  ///< Seconds without a player.
    float brokenClientTimer = 0;
};

}  // namespace brambleton
