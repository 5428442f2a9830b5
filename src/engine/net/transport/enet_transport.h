#pragma once

#include <memory>

#include "engine/net/transport/transport.h"

namespace brambleton {

enum class EnetReach {
    Anywhere,
    LoopbackOnly,  ///< A host listens on 127.0.0.1 alone.
};

/// UDP straight to a host's address and port. It runs on `Time::ExactReal`, so a virtual clock drives it too.
std::unique_ptr<Transport> MakeEnetTransport(EnetReach reach = EnetReach::Anywhere);

/// The UDP port that a peer of a transport from `MakeEnetTransport` sends from; 0 for an unknown peer or another kind
/// of transport.
int EnetPeerPort(const Transport& transport, Transport::PeerId peer);

}  // namespace brambleton
