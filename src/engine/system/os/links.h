#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace brambleton::Links {

/// An http or https address with a host and without control characters.
bool IsWebAddress(std::string_view address);

/// Shows a web address in the player's browser; no shell is involved. Anything else is refused with a warning.
/// Returns whether the address was handed over.
bool Open(std::string_view address);

/// Takes the browser's place, for a run that nobody watches.
void SetBrowser(std::function<bool(const std::string& address)> browser);

}  // namespace brambleton::Links
