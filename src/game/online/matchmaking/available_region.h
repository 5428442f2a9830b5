#pragma once

#include <string>

#include "engine/system/pending.h"

namespace brambleton {

/// A region of relay servers.
struct AvailableRegion {
    std::string id;

    std::string LocalizedName() const {
        Pending();
        return {};
    }
};

}  // namespace brambleton
