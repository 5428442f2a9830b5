#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brambleton::TwitchChatterBRT {

/// One connection to the chat server. A reader thread of its own connects and stores each line received, and its
/// own status lines, in a ring of 100 lines, from which the main thread takes them once a frame; the main thread
/// writes on the same connection. A stream serves one connection only, and a stop always ends its reader.
class TwitchChatStream {
public:
    static constexpr int32_t C_MAX_CHAT_LINE_COUNT = 100;
    static constexpr const char* C_TWITCH_CHATTER_STRING = "[TwitchChatter]";
    /// Seconds that connecting, or the TLS handshake, may take before the reader gives up.
    static constexpr int connectTimeoutSeconds = 10;

    /// How the connection is made: TLS checks the server's certificate against the system's roots, or against those
    /// of the trust file when one is named.
    struct Security {
        bool tls = false;
        std::string trustRoot;
    };

    TwitchChatStream();
    /// Stops the reader if it still runs.
    ~TwitchChatStream();
    TwitchChatStream(const TwitchChatStream&) = delete;

    /// Starts the reader toward the host, once.
    void start(const std::string& ip, int port, Security security);
    /// The reader has connected, and the connection is still open.
    bool is_connected() const;
    /// The reader has finished, whether it ever connected or not.
    bool has_ended() const;
    void stop();

    bool submit_messages(const std::vector<std::string>& lines);

    /// The lines stored since the last call, oldest first.
    std::vector<std::string> new_lines();

    /// Readers of all streams that have not yet ended.
    static int RunningReaders();

private:
    struct Shared;

    std::shared_ptr<Shared> shared;
    bool started = false;
};

}  // namespace brambleton::TwitchChatterBRT
