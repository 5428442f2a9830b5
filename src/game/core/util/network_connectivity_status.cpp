/*
 * Looks through the system's network interfaces and reports a connection at the first that is
 * running, is not loopback and has an IPv4 or IPv6 address. If the list cannot be read, the answer
 * is no.
 */
#include "game/core/util/network_connectivity_status.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "engine/system/scope_exit.h"

namespace brambleton::NetworkConnectivityStatus {
namespace {

bool LeadsOutside(const ifaddrs& address) {
    // `getifaddrs` may list an interface with a null address, so that is tested before the family
    // is read.
    if (!address.ifa_addr || (address.ifa_flags & IFF_LOOPBACK) || !(address.ifa_flags & IFF_RUNNING)) return false;
    return address.ifa_addr->sa_family == AF_INET || address.ifa_addr->sa_family == AF_INET6;
}

}  // namespace

bool Connected() {
    ifaddrs* addresses = nullptr;
    if (getifaddrs(&addresses) != 0) return false;
    ScopeExit release([&] { freeifaddrs(addresses); });
    for (const ifaddrs* address = addresses; address; address = address->ifa_next) {
        if (LeadsOutside(*address)) return true;
    }
    return false;
}

}  // namespace brambleton::NetworkConnectivityStatus
