#pragma once

#include <string>

namespace brambleton {

/// Where and how the game service client sends its requests. The settings "relayServiceJson",
/// "relayServiceEndpoint", "relayServicePort" and "relayServiceSsl" give the values that a new client starts with;
/// without them it speaks plain HTTP to the region service that `./play --server` runs on this machine.
struct ServiceSettings {
    ServiceSettings();

    bool consumesJson = false;  ///< Bodies as JSON text rather than binary protocol buffers.
    std::string endpointURL = "127.0.0.1";
    int connectionPort = 443;
    bool useSSL = true;
};

}  // namespace brambleton
