#pragma once

#include <memory>

#include "engine/scene/routines/routine.h"

namespace brambleton {

class HttpRequest;

/// Waits, a frame at a time, until the transfer is done; the HTTP client is stepped meanwhile, so that it needs no
/// one else to move it on.
Routine AwaitTransfer(std::shared_ptr<HttpRequest> request);

}  // namespace brambleton
