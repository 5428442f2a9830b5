#pragma once

#include "engine/net/wire/wire_format.h"

namespace brambleton {

/// Makes a remote client's objects follow the host's. Each function takes the payload of one kind of frame. One about
/// an object that is not here is ignored: the scene has changed, or the game destroyed its own copy first.
class ClientReplicator {
public:
    static void Spawn(ByteSpan payload);
    static void Despawn(ByteSpan payload);
    static void SetAuthority(ByteSpan payload);
    static void UpdateState(ByteSpan payload);
    static void UpdatePose(ByteSpan payload);
};

}  // namespace brambleton
