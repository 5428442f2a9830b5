#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "server/relay/session_directory.h"

namespace brambleton::server {

/// The relay's answers on its side channel: a request to add a player to a lobby's session directory, or to remove
/// one, enciphered under the key that the relay and the game share, and one answer enciphered the same way.
class SideChannel {
public:
    SideChannel(std::string key, SessionDirectory& directory) : key(std::move(key)), directory(directory) {}

    /// The payload of the answer to one request's payload, or nothing when the request is not one: not Base64, not
    /// enciphered under our key, badly padded, or not the JSON of a request. Such a request gets no answer at all.
    std::optional<std::string> Answer(std::span<const uint8_t> payload, double now);

private:
    std::string key;
    SessionDirectory& directory;
};

}  // namespace brambleton::server
