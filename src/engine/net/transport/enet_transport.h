#pragma once

#include <memory>

#include "engine/net/transport/transport.h"

namespace brambleton {

/// UDP straight to a host's address and port. It runs on `Time::ExactReal`, so a virtual clock drives it too.
std::unique_ptr<Transport> MakeEnetTransport();

}  // namespace brambleton
