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

}  // namespace brambleton
