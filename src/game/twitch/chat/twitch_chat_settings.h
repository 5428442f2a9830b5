#pragma once

#include <string>

namespace brambleton::TwitchChatterBRT {

/// Where the chat lives, as the preferences name it; each value falls back to the service's own.
struct TwitchChatSettings {
    static TwitchChatSettings Read();

    std::string host;
    /// Plain, for a guest, who has no secret to keep.
    int port = 0;
    /// With TLS, for a login with a token.
    int tlsPort = 0;
    /// The name that the server puts in front of its own lines.
    std::string serverName;
    /// A file of PEM certificates to trust in place of the system's.
    std::string trustRoot;
    /// Where emote pictures come from.
    std::string emoteHost;
};

}  // namespace brambleton::TwitchChatterBRT
