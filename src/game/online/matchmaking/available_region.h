#pragma once

#include <string>

namespace brambleton {

/// A region of relay servers, as the region list gives it. Its fields are also the keys of its JSON form.
struct AvailableRegion {
    std::string id;            ///< What lobby records and the search's region filter name it by.
    std::string queryAddress;  ///< The host of the region's game service: no scheme, no port.
    std::string name;
    std::string shortName;
    int ping = -1;  ///< Milliseconds; -1 until measured.
    /// Terms of the two names; an empty one is filled with "Network/" and the name when first shown.
    mutable std::string nameKey;
    mutable std::string shortNameKey;

    std::string LocalizedName() const;
    std::string LocalizedShortName() const;
};

}  // namespace brambleton
