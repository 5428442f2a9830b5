/*
 * Lets only http and https addresses through to the browser, which is a replaceable function that
 * by default asks SDL. Anything else is logged and refused before the browser is called.
 */
#include "engine/system/os/links.h"

#include <SDL.h>

#include <algorithm>

#include "engine/system/log.h"
#include "engine/system/text/strings.h"

namespace brambleton::Links {
namespace {

std::function<bool(const std::string&)> currentBrowser = [](const std::string& address) {
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    Log::Warning("Could not open {}: {}", address, SDL_GetError());
    return false;
};

// Takes an unsigned char so that UTF-8 bytes above 0x7F do not turn negative and count as below
// the space.
bool IsControl(unsigned char c) {
    return c < ' ' || c == 0x7F;
}

}  // namespace

bool IsWebAddress(std::string_view address) {
    constexpr std::string_view separator = "://";
    const size_t schemeEnd = address.find(separator);
    if (schemeEnd == address.npos || std::ranges::any_of(address, IsControl)) return false;
    const std::string scheme = ToLower(address.substr(0, schemeEnd));
    const std::string_view rest = address.substr(schemeEnd + separator.size());
    // The host ends at the first slash, question mark or hash, so three slashes after the colon
    // leave it empty and the address is refused.
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    return (scheme == "http" || scheme == "https") && !host.empty() && host.find(' ') == host.npos;
}

bool Open(std::string_view address) {
    // Spaces after the host pass the test, and are escaped here.
    if (IsWebAddress(address)) return currentBrowser(ReplaceAll(std::string(address), " ", "%20"));
    Log::Warning("Refused to open {:?}: it is not a web address", address);
    return false;
}

void SetBrowser(std::function<bool(const std::string&)> browser) {
    currentBrowser = std::move(browser);
}

}  // namespace brambleton::Links
