/*
 * Lists the addresses of this machine's network interfaces and resolves a host name to one
 * address, logging how a lookup went and how long it took. Both paths turn the system's binary
 * addresses into text through `TextOf` and free the system's list once the text has been copied.
 */
#include "game/online/relay/side_channel/ip_man.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "game/online/relay/relay_logger.h"

namespace brambleton {
namespace {

// Anything that is not AF_INET is read as IPv6, so callers must pass one of these two families.
// The buffer fits the longest text of either.
std::string TextOf(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = {};
    const void* raw = address->sa_family == AF_INET
                          ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(address)->sin_addr)
                          : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
    return inet_ntop(address->sa_family, raw, text, sizeof text) ? text : "";
}

// Opening a datagram socket sends nothing; it only shows whether the system supports the family.
bool HasIPv6() {
    const int probe = socket(AF_INET6, SOCK_DGRAM, 0);
    if (probe < 0) return false;
    close(probe);
    return true;
}

void Say(const std::string& line, bool success) {
    Logger::Log(line, "IPMan", success ? Logger::ConsoleColor::Cyan : Logger::ConsoleColor::Red);
}

}  // namespace

// No value means that IPv6 is not supported; an empty list means that no address was found or the
// interfaces could not be read.
std::optional<std::vector<std::string>> IPMan::GetAllIPs(ADDRESSFAM Addfam, bool includeDetails) {
    if (Addfam == ADDRESSFAM::IPv6 && !HasIPv6()) return std::nullopt;
    const int family = Addfam == ADDRESSFAM::IPv4 ? AF_INET : AF_INET6;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return std::vector<std::string>();
    std::vector<std::string> addresses;
    for (const ifaddrs* each = interfaces; each; each = each->ifa_next) {
        // An interface without an address has a null pointer here, and one with several addresses
        // appears once for each.
        if (!each->ifa_addr || each->ifa_addr->sa_family != family) continue;
        std::string text = TextOf(each->ifa_addr);
        if (includeDetails && family == AF_INET) {
            const char* kind = (each->ifa_flags & IFF_LOOPBACK) ? "Loopback" : "Ethernet";
            // Right-aligned columns of 6 and 10: "lo" gets four spaces before it and "Loopback"
            // two, after the two fixed ones.
            text += fmt::format("  {:>6}{:>10}", each->ifa_name, kind);
        }
        addresses.push_back(std::move(text));
    }
    freeifaddrs(interfaces);
    return addresses;
}

std::string IPMan::GetIP(ADDRESSFAM Addfam) {
    const std::optional<std::vector<std::string>> all = GetAllIPs(Addfam, false);
    // Takes the last address in the system's order; no support and an empty list both give an
    // empty string.
    return all && !all->empty() ? all->back() : std::string();
}

std::optional<std::string> IPMan::GetIP(const std::string& url) {
    const auto start = std::chrono::steady_clock::now();
    const auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Asking for one socket type keeps the resolver from repeating each address for every type.
    addrinfo hints{.ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    const int failure = getaddrinfo(url.c_str(), nullptr, &hints, &found);
    // These two codes mean that the name has no address, which is logged below as an unresolved
    // domain; other codes are logged with the system's own text.
    if (failure != 0 && failure != EAI_NONAME && failure != EAI_NODATA) {
        Say(fmt::format("Caught exception: {}", gai_strerror(failure)), false);
        return std::nullopt;
    }
    if (failure != 0 || !found) {
        Say(fmt::format("Failed to resolve domain: {} in {} seconds", url, seconds()), false);
        return std::nullopt;
    }
    // Only the first result is used, and it may be IPv4 or IPv6 because the hints leave the family
    // open.
    const std::string address = TextOf(found->ai_addr);
    freeaddrinfo(found);
    Say(fmt::format("Domain resolved: {} -> {} in {} seconds", url, address, seconds()), true);
    return address;
}

}  // namespace brambleton
