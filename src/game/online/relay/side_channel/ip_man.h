#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brambleton {

/// This device's own network addresses, as its interfaces report them.
class IPMan {
public:
    enum class ADDRESSFAM { IPv4 = 0, IPv6 = 1 };

    /// In the order the system lists interfaces and their addresses. With details, an IPv4 entry also names its
    /// interface. None for IPv6 where the system has no IPv6.
    static std::optional<std::vector<std::string>> GetAllIPs(ADDRESSFAM family, bool includeDetails);
    /// The last of them; empty when there is none.
    static std::string GetIP(ADDRESSFAM family);
};

}  // namespace brambleton
