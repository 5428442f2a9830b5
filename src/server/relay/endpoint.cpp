#include "server/relay/endpoint.h"

#include <fmt/format.h>

namespace brambleton::server {

std::string Endpoint::AddressText() const {
    return fmt::format("{}.{}.{}.{}", address >> 24, (address >> 16) & 0xff, (address >> 8) & 0xff, address & 0xff);
}

std::string Endpoint::Text() const {
    return fmt::format("{}:{}", AddressText(), port);
}

}  // namespace brambleton::server
