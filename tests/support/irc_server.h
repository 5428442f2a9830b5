#pragma once

#include <fmt/format.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/temporary_folder.h"

namespace brambleton {

/// A socket that listens on a free port of loopback, for a stand-in of the test's own; closed with the object.
class LoopbackListener {
public:
    LoopbackListener();
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;

    int Handle() const { return handle; }
    int Port() const { return port; }
    /// Ends an `accept` that waits on another thread.
    void Shut() const;

private:
    int handle = -1;
    int port = 0;
};

/// A real IRC server (ngircd) of the test's own on loopback, configured in a folder of its own. With a password only
/// a client that gives it gets in; with TLS it also listens on a second port, with a certificate made for the test.
class IrcServer {
public:
    struct Options {
        std::string password;
        bool tls = false;
        /// Idle seconds before the server pings a client.
        int pingSeconds = 120;
        /// Seconds that a pinged client has to answer before the server drops it.
        int pongSeconds = 20;
    };

    static constexpr const char* name = "irc.test.local";

    explicit IrcServer(Options options);
    IrcServer() : IrcServer(Options{}) {}
    ~IrcServer();
    IrcServer(const IrcServer&) = delete;

    /// The first start takes free ports; a start after a stop keeps them.
    void Start();
    void Stop();

    int Port() const { return port; }
    int TlsPort() const { return tlsPort; }
    std::filesystem::path Certificate() const { return folder.Path() / "certificate.pem"; }

    /// Points the game's chat settings at this server, trusting its certificate.
    void UseForChat() const;

private:
    void WriteConfiguration() const;
    bool Launch();

    Options options;
    TemporaryFolder folder;
    int port = 0;
    int tlsPort = 0;
    pid_t process = -1;
};

/// A plain client of the test's own, standing for a viewer: it logs in, and then reads and writes raw lines.
class IrcViewer {
public:
    IrcViewer(const IrcServer& server, std::string nick, const std::string& password = "");
    ~IrcViewer();
    IrcViewer(const IrcViewer&) = delete;

    void Send(std::string_view line);
    void Say(std::string_view channel, std::string_view text) { Send(fmt::format("PRIVMSG #{} :{}", channel, text)); }
    void Join(std::string_view channel);
    /// The first line from now on that holds the text, or empty after the time.
    std::string WaitFor(std::string_view text, double seconds = 10);
    /// The nicks in the channel, as the server lists them.
    std::vector<std::string> Names(std::string_view channel);

private:
    std::string ReadLine(double seconds);

    std::string nick;
    int socket = -1;
    std::string buffer;
};

}  // namespace brambleton
