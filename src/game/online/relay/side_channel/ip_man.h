#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brambleton {

/// This device's network addresses, and a name looked up.
struct IPMan {
    enum class ADDRESSFAM { IPv4 = 0, IPv6 = 1 };

    /// The last address of the family that the interfaces report; empty for none.
    static std::string GetIP(ADDRESSFAM Addfam);
    /// In the order that the system reports interfaces and their addresses. Nothing for IPv6 where the system has no
    /// IPv6. With details, an IPv4 address is followed by two spaces, its interface's name and the kind of interface.
    static std::optional<std::vector<std::string>> GetAllIPs(ADDRESSFAM Addfam, bool includeDetails);
    /// The first address that the resolver gives for the name, or nothing. It waits for the resolver.
    static std::optional<std::string> GetIP(const std::string& url);
};

}  // namespace brambleton
