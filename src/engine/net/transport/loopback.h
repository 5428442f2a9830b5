#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>

namespace brambleton {

/// This machine's own IPv4 address at that port; port 0 lets `bind` choose one.
inline sockaddr_in Loopback(int port) {
    return {
        .sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

/// The socket calls take an IPv4 address through this.
inline sockaddr* AsSocketAddress(sockaddr_in& address) {
    return reinterpret_cast<sockaddr*>(&address);
}

}  // namespace brambleton
