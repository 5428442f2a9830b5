/*
 * Declares an empty class and includes the integer and string view headers.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace brambleton {

class XboxErrors {
public:
};

}  // namespace brambleton
