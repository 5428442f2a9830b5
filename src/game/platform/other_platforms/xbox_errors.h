#pragma once

#include <cstdint>
#include <string_view>

namespace brambleton {

class XboxErrors {
public:
    /// The name of one of that console's result codes, or "UNKNOWN".
    static std::string_view GetErrorFromNumber(uint32_t code);
};

}  // namespace brambleton
