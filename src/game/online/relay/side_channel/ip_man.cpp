#include "game/online/relay/side_channel/ip_man.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <memory>

namespace brambleton {
namespace {

std::string InterfaceType(unsigned flags) {
    if (flags & IFF_LOOPBACK) return "Loopback";
    if (flags & IFF_POINTOPOINT) return "Tunnel";
    return "Ethernet";
}

}  // namespace

std::optional<std::vector<std::string>> IPMan::GetAllIPs(ADDRESSFAM family, bool includeDetails) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return std::nullopt;
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owned(list, &freeifaddrs);
    const int wanted = family == ADDRESSFAM::IPv4 ? AF_INET : AF_INET6;
    std::vector<std::string> addresses;
    bool anyIPv6 = false;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr) continue;
        anyIPv6 = anyIPv6 || entry->ifa_addr->sa_family == AF_INET6;
        if (entry->ifa_addr->sa_family != wanted) continue;
        char text[INET6_ADDRSTRLEN] = {};
        const void* address =
            wanted == AF_INET
                ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr)
                : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr)->sin6_addr);
        if (!inet_ntop(wanted, address, text, sizeof text)) continue;
        if (includeDetails && family == ADDRESSFAM::IPv4) {
            addresses.push_back(fmt::format("{}  {:>6}{:>10}", text, entry->ifa_name, InterfaceType(entry->ifa_flags)));
        } else {
            addresses.emplace_back(text);
        }
    }
    if (family == ADDRESSFAM::IPv6 && !anyIPv6) return std::nullopt;
    return addresses;
}

std::string IPMan::GetIP(ADDRESSFAM family) {
    const std::optional<std::vector<std::string>> all = GetAllIPs(family, false);
    return all && !all->empty() ? all->back() : "";
}

}  // namespace brambleton
