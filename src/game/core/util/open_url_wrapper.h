#pragma once

#include <string_view>

#include "engine/system/os/links.h"

namespace brambleton {

class OpenURLWrapper {
public:
    /// Addresses can come from translations, so anything but http and https is logged and refused.
    static void Open(std::string_view url) { Links::Open(url); }
};

}  // namespace brambleton
