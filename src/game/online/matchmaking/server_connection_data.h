#pragma once

#include <string>

namespace brambleton {

/// Where an online match is reached.
struct ServerConnectionData {
    std::string address;
    int port = 0;
};

}  // namespace brambleton
