#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace brambleton::server {

/// Where a datagram came from or goes to: an IPv4 address and a port, both in host order.
struct Endpoint {
    uint32_t address = 0;
    uint16_t port = 0;

    auto operator<=>(const Endpoint&) const = default;
    std::string AddressText() const;
    std::string Text() const;
};

struct EndpointHash {
    size_t operator()(const Endpoint& endpoint) const {
        return std::hash<uint64_t>()((uint64_t{endpoint.address} << 16) | endpoint.port);
    }
};

}  // namespace brambleton::server
