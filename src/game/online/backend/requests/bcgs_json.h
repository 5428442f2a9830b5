#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/online/backend/requests/bcgs_value.h"

namespace brambleton {

/// The JSON reader and writer of the back-end requests. The reader is lenient: a malformed object or array reads as
/// none in its place, commas between array elements may be missing or repeated, and whatever follows the first value
/// is ignored. Every number reads as a double. Text nested deeper than `maxDepth` reads as none as a whole, so outside
/// text can never exhaust the stack.
struct BCGSJson {
    static constexpr int maxDepth = 512;  ///< Objects and arrays inside one another.

    /// None for no text.
    static BCGSValue From(const std::optional<std::string_view>& text);
    static std::string To(const BCGSValue& value);
};

}  // namespace brambleton
