/*
 * Runs a real IRC daemon as a child process on loopback, and talks to it over plain sockets as a
 * viewer would. Start chooses the ports, writes the configuration for them and reads the daemon's
 * log to learn whether it holds them. Once a start succeeds, the ports survive Stop, so a later
 * Start must get the same ones. IrcViewer has no thread of its own: ReadLine cuts lines from a
 * buffer, WaitFor filters them, and Join and Names wait for the numeric reply that ends the
 * server's answer.
 */
#include "support/irc_server.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "engine/net/transport/loopback.h"
#include "engine/system/files/files.h"
#include "engine/system/files/preferences.h"
#include "engine/system/text/strings.h"
#include "server/backend_process.h"

namespace brambleton {
namespace {

using Clock = std::chrono::steady_clock;

// Returns a connected socket that the caller must close, or -1. Close-on-exec keeps it out of
// programs started later, which would otherwise hold the connection open.
int ConnectToLoopback(int port) {
    const int handle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(port);
    if (connect(handle, AsSocketAddress(address), sizeof address) == 0) return handle;
    close(handle);
    return -1;
}

}  // namespace

LoopbackListener::LoopbackListener() : handle(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // Port 0 lets the kernel choose a free port; getsockname then reads the choice back, in
    // network byte order.
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (bind(handle, AsSocketAddress(address), sizeof address) != 0 || listen(handle, 4) != 0 ||
        getsockname(handle, AsSocketAddress(address), &length) != 0) {
        throw std::runtime_error("Could not listen on loopback");
    }
    port = ntohs(address.sin_port);
}

LoopbackListener::~LoopbackListener() {
    close(handle);
}

// The descriptor stays open until the destructor, so its number cannot pass to another file while
// a thread still uses it.
void LoopbackListener::Shut() const {
    shutdown(handle, SHUT_RDWR);
}

IrcServer::IrcServer(Options options) : options(std::move(options)) {
    // The server drops its rights to another user, who must still read its certificate.
    chmod(folder.Path().c_str(), 0755);
    if (this->options.tls) {
        const std::string make = fmt::format(
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
            "subjectAltName=IP:127.0.0.1 -keyout '{}' -out '{}' 2>/dev/null",
            (folder.Path() / "key.pem").string(), Certificate().string());
        if (std::system(make.c_str()) != 0) throw std::runtime_error("Could not make a certificate");
        // openssl leaves a private key readable by its owner alone.
        chmod((folder.Path() / "key.pem").c_str(), 0644);
    }
    Start();
}

IrcServer::~IrcServer() {
    Stop();
}

// Launch writes this anew each time, so the file holds the ports of the current attempt. The zero
// limits lift ngircd's cap on connections from one address, which all clients on loopback share,
// and its penalty delays.
void IrcServer::WriteConfiguration() const {
    std::ofstream out(folder.Path() / "ngircd.conf");
    out << "[Global]\nName = " << name << "\nInfo = Brambleton test\nListen = 127.0.0.1\nPorts = " << port
        << "\nMotdPhrase = Welcome\nAdminInfo1 = test\nAdminInfo2 = test\nAdminEMail = test@test.local\n";
    if (!options.password.empty()) out << "Password = " << options.password << "\n";
    out << "[Limits]\nMaxConnectionsIP = 0\nMaxNickLength = 31\nMaxPenaltyTime = 0\nPingTimeout = "
        << options.pingSeconds << "\nPongTimeout = " << options.pongSeconds << "\n";
    out << "[Options]\nDNS = no\nIdent = no\nPAM = no\n";
    if (options.tls) {
        out << "[SSL]\nCertFile = " << Certificate().string() << "\nKeyFile = " << (folder.Path() / "key.pem").string()
            << "\nPorts = " << tlsPort << "\n";
    }
}

// True once the log shows the server listening on its ports; false when it ended or could not bind
// one, so that Start may try others. Throws after ten seconds without either.
bool IrcServer::Launch() {
    WriteConfiguration();
    const std::filesystem::path log = folder.Path() / "ngircd.log";
    // Only text past this offset counts: a listening line from before a restart would otherwise
    // pass for this launch's.
    const size_t logStart = Files::Exists(log) ? Files::Inspect(log).size : 0;
    process = Spawn({"/usr/sbin/ngircd", "--nodaemon", "--config", (folder.Path() / "ngircd.conf").string()}, log);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        int status = 0;
        if (waitpid(process, &status, WNOHANG) == process) {
            // waitpid has reaped the child, so its id may be reused and Stop must not signal it.
            process = -1;
            return false;
        }
        // Whatever answers on a port may be another test's process that took it first: the server's own word counts.
        // It runs on when it has only some of its ports, so a port that it could not have ends it here.
        const std::string said = Files::ReadText(log).substr(logStart);
        if (said.find("Can't bind socket") != std::string::npos) {
            Stop();
            return false;
        }
        bool ready = true;
        // Without TLS the list holds the plain port twice. The space after the number keeps port
        // 4000 from matching a line about port 40001.
        for (int listening : {port, options.tls ? tlsPort : port}) {
            ready = ready && said.find(fmt::format("Now listening on [127.0.0.1]:{} ", listening)) != std::string::npos;
        }
        if (ready) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    throw std::runtime_error("The IRC server did not start");
}

void IrcServer::Start() {
    if (process > 0) return;
    if (port) {
        if (!Launch()) throw std::runtime_error("The IRC server did not start again on its port");
        return;
    }
    // Another test may take a free port before the server binds it; the server then ends, and gets other ports.
    for (int attempt = 0; attempt < 5; ++attempt) {
        port = FreePort();
        tlsPort = options.tls ? FreePort() : 0;
        if (Launch()) return;
    }
    throw std::runtime_error("The IRC server found no free port");
}

void IrcServer::Stop() {
    // Also guards the kill below, for which -1 would mean every process that the test may signal.
    if (process <= 0) return;
    kill(process, SIGTERM);
    int status = 0;
    // Waits for the end, so that this process no longer holds the ports when the next start binds
    // them.
    waitpid(process, &status, 0);
    process = -1;
}

void IrcServer::UseForChat() const {
    Preferences::SetText("twitchChatHost", "127.0.0.1");
    Preferences::SetInt("twitchChatPort", port);
    Preferences::SetInt("twitchChatTlsPort", tlsPort);
    Preferences::SetText("twitchChatServerName", name);
    Preferences::SetText("twitchChatTrustRoot", options.tls ? Certificate().string() : "");
}

IrcViewer::IrcViewer(const IrcServer& server, std::string nick, const std::string& password) : nick(std::move(nick)) {
    socket = ConnectToLoopback(server.Port());
    if (socket < 0) throw std::runtime_error("A viewer could not reach the IRC server");
    // IRC takes a password only before NICK and USER complete the registration; 001 is the welcome
    // that follows it.
    if (!password.empty()) Send("PASS " + password);
    Send("NICK " + this->nick);
    Send(fmt::format("USER {0} 0 * :{0}", this->nick));
    if (WaitFor(" 001 ").empty()) throw std::runtime_error("A viewer was not let in");
}

IrcViewer::~IrcViewer() {
    if (socket >= 0) close(socket);
}

void IrcViewer::Send(std::string_view line) {
    const std::string bytes = std::string(line) + "\r\n";
    size_t sent = 0;
    // send may take only part of the bytes. MSG_NOSIGNAL turns a closed connection into an error
    // here instead of a signal that would end the test process.
    while (sent < bytes.size()) {
        const ssize_t wrote = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) throw std::runtime_error("A viewer could not write");
        sent += static_cast<size_t>(wrote);
    }
}

void IrcViewer::Join(std::string_view channel) {
    Send(fmt::format("JOIN #{}", channel));
    // 366 ends the list of names that follows a join, so waiting for it lets the join take effect
    // before the caller goes on.
    WaitFor(fmt::format(" 366 {} #{}", nick, channel));
}

// Serves buffered lines before it looks at the time or the socket: with "a\r\nb" buffered it
// returns a, and keeps b until its line end arrives. The result is also empty when time runs out
// or the connection closes or fails.
std::string IrcViewer::ReadLine(double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (const size_t end = buffer.find('\n'); end != buffer.npos) {
            std::string line = buffer.substr(0, end);
            buffer.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // Pings are answered only while a caller reads, so a viewer left unread for longer
            // than the server's ping and pong times is dropped.
            if (line.starts_with("PING ")) {
                Send("PONG " + line.substr(5));
                continue;
            }
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return "";
        pollfd waiting{socket, POLLIN, 0};
        if (poll(&waiting, 1, static_cast<int>(left)) <= 0) return "";
        char chunk[4096];
        const ssize_t got = recv(socket, chunk, sizeof chunk, 0);
        if (got <= 0) return "";
        buffer.append(chunk, static_cast<size_t>(got));
    }
}

// Lines without the text are discarded, so successive waits must follow the order in which the
// server sends. Each read gets only what is left of the total time.
std::string IrcViewer::WaitFor(std::string_view text, double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        std::string line = ReadLine(left);
        if (line.find(text) != line.npos) return line;
    }
    return "";
}

std::vector<std::string> IrcViewer::Names(std::string_view channel) {
    Send(fmt::format("NAMES #{}", channel));
    std::vector<std::string> names;
    for (;;) {
        const std::string line = WaitFor(fmt::format("#{}", channel), 5);
        if (line.empty() || line.find(" 366 ") != line.npos) return names;
        if (line.find(" 353 ") == line.npos) continue;
        // In ":irc.test.local 353 ann = #room :@bob cy" the leading colon follows no space, so the
        // first " :" is the one before the names; the result is bob and cy, without the rank sign.
        const size_t list = line.find(" :");
        for (std::string_view name : SplitWords(std::string_view(line).substr(list + 2))) {
            names.emplace_back(name.substr(name.find_first_not_of("~&@%+")));
        }
    }
}

}  // namespace brambleton
