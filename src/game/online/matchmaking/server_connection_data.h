#pragma once

#include <string>

namespace brambleton {

/// Where a relay server is reached.
struct ServerConnectionData {
    std::string ip;
    int port = 0;
};

}  // namespace brambleton
