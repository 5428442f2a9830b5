#include "game/twitch/chat/twitch_chat_stream.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "game/twitch/chat/twitch_chat_message_tokenizer.h"

namespace brambleton::TwitchChatterBRT {
namespace {

std::atomic<int> runningReaders = 0;

using Clock = std::chrono::steady_clock;
constexpr int pollMilliseconds = 100;
/// Bytes that may wait for a server that reads slowly; past them a batch is refused, and its sender keeps it.
constexpr size_t maxPendingBytes = 64 * 1024;

std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

std::string TlsError(const char* what) {
    const unsigned long code = ERR_get_error();
    char text[256] = "unknown";
    if (code) ERR_error_string_n(code, text, sizeof text);
    return std::string(what) + ": " + text;
}

bool HoldsLineBreak(const std::string& line) {
    return line.find_first_of(std::string_view("\r\n\0", 3)) != line.npos;
}

/// Writing on a socket that the peer has closed must not end the game with SIGPIPE; OpenSSL writes with plain
/// `write`, so the signal is held back for the call and taken away if it came.
class SigPipeHeld {
public:
    SigPipeHeld() {
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe, &old);
    }
    ~SigPipeHeld() {
        if (!wasPending) {
            const timespec none{};
            while (sigtimedwait(&pipe, nullptr, &none) > 0) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
    }

private:
    sigset_t pipe;
    sigset_t old;
    bool wasPending = false;
};

}  // namespace

/// What the stream and its reader share. The reader keeps it alive, so that a stream may go while the reader still
/// runs: the reader then sees the end flag at its next wait, closes what it opened and ends.
struct TwitchChatStream::Shared {
    std::array<std::string, C_MAX_CHAT_LINE_COUNT> m_chat_msg_buffer;
    std::atomic<int32_t> m_chat_write_cursor = 0;
    std::atomic<int32_t> m_chat_read_cursor = 0;
    std::atomic<bool> m_kill_thread = false;
    std::atomic<bool> m_is_connected = false;
    std::atomic<bool> ended = false;

    /// Guards the socket, the TLS session and the bytes waiting to go out, which both threads use.
    std::mutex io;
    int socket = -1;
    SSL_CTX* context = nullptr;
    SSL* tls = nullptr;
    std::string outgoing;
    /// TLS must be asked again for the same bytes as the write it put off.
    size_t retryLength = 0;
    /// The last write waits for the server to send something first.
    bool writeWantsRead = false;

    void Run(const std::string& host, int port, const Security& security);
    void Connect(const std::string& host, int port);
    void Handshake(const std::string& host, const Security& security);
    void ReadUntilEnded();
    void Close();
    /// Waits for the socket, a little at a time, so that a stop is seen. False once stopped.
    bool Wait(short events, Clock::time_point deadline);
    void write_chat_msg(std::string line);
    /// Takes the bytes to send; what the socket does not take at once goes out from the reader thread.
    bool Write(const std::string& bytes);
    /// Sends what the socket takes now, without waiting, with `io` held. False once the connection has failed.
    bool Flush();
    /// Waits a little for something to read, sending meanwhile what waits to go out. False when nothing came.
    bool WaitToRead();
};

/// Only the reader writes slots and the write cursor; a slot is filled before the cursor that covers it is
/// published. With 99 lines unread the ring is full and a new line is dropped, so unread slots are never written.
void TwitchChatStream::Shared::write_chat_msg(std::string line) {
    const int32_t cursor = m_chat_write_cursor.load(std::memory_order_relaxed);
    const int32_t next = (cursor + 1) % C_MAX_CHAT_LINE_COUNT;
    if (next == m_chat_read_cursor.load(std::memory_order_acquire)) return;
    m_chat_msg_buffer[cursor] = std::move(line);
    m_chat_write_cursor.store(next, std::memory_order_release);
}

bool TwitchChatStream::Shared::Wait(short events, Clock::time_point deadline) {
    for (;;) {
        if (m_kill_thread) return false;
        pollfd waiting{socket, events, 0};
        const int ready = poll(&waiting, 1, pollMilliseconds);
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) throw std::runtime_error(SystemError("poll"));
        if (Clock::now() > deadline) throw std::runtime_error("timed out");
    }
}

void TwitchChatStream::Shared::Connect(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (const int failure = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found); failure != 0) {
        throw std::runtime_error(std::string("unknown host: ") + gai_strerror(failure));
    }
    std::string failure = "no address";
    const auto deadline = Clock::now() + std::chrono::seconds(connectTimeoutSeconds);
    for (addrinfo* candidate = found; candidate && !m_kill_thread; candidate = candidate->ai_next) {
        const int attempt = ::socket(candidate->ai_family, candidate->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (attempt < 0) continue;
        {
            std::lock_guard guard(io);
            socket = attempt;
        }
        if (connect(attempt, candidate->ai_addr, candidate->ai_addrlen) == 0 || errno == EINPROGRESS) {
            try {
                if (Wait(POLLOUT, deadline)) {
                    int error = 0;
                    socklen_t length = sizeof error;
                    getsockopt(attempt, SOL_SOCKET, SO_ERROR, &error, &length);
                    if (error == 0) break;
                    errno = error;
                }
            } catch (const std::runtime_error& timeOut) {
                failure = timeOut.what();
            }
        }
        if (errno) failure = SystemError("connect");
        std::lock_guard guard(io);
        close(attempt);
        socket = -1;
    }
    freeaddrinfo(found);
    if (m_kill_thread) throw std::runtime_error("stopped");
    if (socket < 0) throw std::runtime_error(failure);
}

void TwitchChatStream::Shared::Handshake(const std::string& host, const Security& security) {
    {
        std::lock_guard guard(io);
        context = SSL_CTX_new(TLS_client_method());
        if (!context) throw std::runtime_error(TlsError("TLS"));
        SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
        SSL_CTX_set_mode(context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
        const bool rootsLoaded = security.trustRoot.empty()
                                     ? SSL_CTX_set_default_verify_paths(context) == 1
                                     : SSL_CTX_load_verify_locations(context, security.trustRoot.c_str(), nullptr) == 1;
        if (!rootsLoaded) throw std::runtime_error(TlsError("trust root"));
        tls = SSL_new(context);
        if (!tls) throw std::runtime_error(TlsError("TLS"));
        SSL_set_fd(tls, socket);
        in6_addr address;
        if (inet_pton(AF_INET, host.c_str(), &address) == 1 || inet_pton(AF_INET6, host.c_str(), &address) == 1) {
            X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(tls), host.c_str());
        } else {
            SSL_set_tlsext_host_name(tls, host.c_str());
            SSL_set1_host(tls, host.c_str());
        }
    }
    const auto deadline = Clock::now() + std::chrono::seconds(connectTimeoutSeconds);
    for (;;) {
        int result, error;
        {
            std::lock_guard guard(io);
            result = SSL_connect(tls);
            error = SSL_get_error(tls, result);
        }
        if (result == 1) return;
        if (error == SSL_ERROR_WANT_READ) {
            if (!Wait(POLLIN, deadline)) throw std::runtime_error("stopped");
        } else if (error == SSL_ERROR_WANT_WRITE) {
            if (!Wait(POLLOUT, deadline)) throw std::runtime_error("stopped");
        } else {
            const long verdict = SSL_get_verify_result(tls);
            if (verdict != X509_V_OK) {
                throw std::runtime_error(std::string("certificate refused: ") + X509_verify_cert_error_string(verdict));
            }
            throw std::runtime_error(TlsError("TLS handshake"));
        }
    }
}

bool TwitchChatStream::Shared::WaitToRead() {
    bool sending = false;
    {
        std::lock_guard guard(io);
        if (tls && SSL_pending(tls) > 0) return true;
        sending = !outgoing.empty() && !writeWantsRead;
    }
    pollfd waiting{socket, static_cast<short>(POLLIN | (sending ? POLLOUT : 0)), 0};
    const int ready = poll(&waiting, 1, pollMilliseconds);
    if (ready < 0 && errno != EINTR) throw std::runtime_error(SystemError("poll"));
    if (ready <= 0) return false;
    if (waiting.revents & POLLOUT) {
        std::lock_guard guard(io);
        if (!Flush()) throw std::runtime_error(SystemError("write"));
    }
    return (waiting.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

void TwitchChatStream::Shared::ReadUntilEnded() {
    std::string partial;
    bool skipping = false;  // The rest of a line too long to keep.
    std::array<char, 4096> chunk;
    while (!m_kill_thread) {
        if (!WaitToRead()) continue;
        ssize_t got = 0;
        int error = SSL_ERROR_NONE;
        {
            std::lock_guard guard(io);
            if (tls) {
                got = SSL_read(tls, chunk.data(), static_cast<int>(chunk.size()));
                if (got <= 0) error = SSL_get_error(tls, static_cast<int>(got));
            } else {
                got = recv(socket, chunk.data(), chunk.size(), 0);
            }
            // A TLS write that waited for the server to speak can go on now.
            if (got > 0 && writeWantsRead && !Flush()) throw std::runtime_error(SystemError("write"));
        }
        if (got == 0 && !tls) return;
        if (got < 0 && !tls) {
            if (errno == EAGAIN || errno == EINTR) continue;
            throw std::runtime_error(SystemError("read"));
        }
        if (got <= 0 && tls) {
            if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) continue;
            if (error == SSL_ERROR_ZERO_RETURN) return;
            if (error == SSL_ERROR_SYSCALL && ERR_peek_error() == 0) return;
            throw std::runtime_error(TlsError("read"));
        }
        for (ssize_t i = 0; i < got; ++i) {
            const char c = chunk[i];
            if (c == '\n') {
                if (!partial.empty() && partial.back() == '\r') partial.pop_back();
                if (!skipping && !partial.empty()) write_chat_msg(std::move(partial));
                partial.clear();
                skipping = false;
            } else if (!skipping) {
                partial += c;
                // A line too long for the reader is passed on cut, so that the main thread refuses it and says so.
                // The CR that ends a line of the longest length is not part of it.
                if (partial.size() > TwitchChatMessageTokenizer::maxLineBytes + (c == '\r' ? 1 : 0)) {
                    write_chat_msg(std::move(partial));
                    partial.clear();
                    skipping = true;
                }
            }
        }
    }
}

void TwitchChatStream::Shared::Close() {
    std::lock_guard guard(io);
    if (tls) {
        SSL_free(tls);
        tls = nullptr;
    }
    if (context) {
        SSL_CTX_free(context);
        context = nullptr;
    }
    if (socket >= 0) close(socket);
    socket = -1;
}

void TwitchChatStream::Shared::Run(const std::string& host, int port, const Security& security) {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    const std::string marker = C_TWITCH_CHATTER_STRING;
    write_chat_msg(marker + " Connecting to " + host + "...");
    try {
        Connect(host, port);
        if (security.tls) Handshake(host, security);
        write_chat_msg(marker + " Connected to " + host + "!");
        m_is_connected = true;
        ReadUntilEnded();
        write_chat_msg(marker + " Stream has ended at " + host + ".");
    } catch (const std::exception& failure) {
        write_chat_msg(marker + " Stream exception on " + host + " " + failure.what());
    }
    write_chat_msg(marker + " Closing connection for " + host + "...");
    m_is_connected = false;
    Close();
    ended = true;
    --runningReaders;
}

bool TwitchChatStream::Shared::Write(const std::string& bytes) {
    SigPipeHeld held;
    std::lock_guard guard(io);
    if (socket < 0) return false;
    if (!outgoing.empty() && outgoing.size() + bytes.size() > maxPendingBytes) return false;
    outgoing += bytes;
    return Flush();
}

bool TwitchChatStream::Shared::Flush() {
    while (!outgoing.empty()) {
        if (socket < 0) return false;
        ssize_t wrote = 0;
        writeWantsRead = false;
        if (tls) {
            const size_t length = retryLength ? retryLength : outgoing.size();
            wrote = SSL_write(tls, outgoing.data(), static_cast<int>(length));
            retryLength = 0;
            if (wrote <= 0) {
                const int error = SSL_get_error(tls, static_cast<int>(wrote));
                if (error != SSL_ERROR_WANT_WRITE && error != SSL_ERROR_WANT_READ) break;
                retryLength = length;
                writeWantsRead = error == SSL_ERROR_WANT_READ;
                return true;
            }
        } else {
            wrote = send(socket, outgoing.data(), outgoing.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
            if (wrote < 0) break;
        }
        outgoing.erase(0, static_cast<size_t>(wrote));
    }
    if (outgoing.empty()) return true;
    outgoing.clear();
    return false;
}

TwitchChatStream::TwitchChatStream() : shared(std::make_shared<Shared>()) {}

TwitchChatStream::~TwitchChatStream() {
    stop();
}

void TwitchChatStream::start(const std::string& ip, int port, Security security) {
    if (std::exchange(started, true)) return;
    ++runningReaders;
    std::thread([shared = shared, ip, port, security] { shared->Run(ip, port, security); }).detach();
}

bool TwitchChatStream::is_connected() const {
    if (!shared->m_is_connected) return false;
    std::lock_guard guard(shared->io);
    return shared->socket >= 0;
}

bool TwitchChatStream::has_ended() const {
    return shared->ended;
}

void TwitchChatStream::stop() {
    if (!started || shared->m_kill_thread.exchange(true)) return;
    std::lock_guard guard(shared->io);
    if (shared->socket >= 0) shutdown(shared->socket, SHUT_RDWR);
}

bool TwitchChatStream::submit_messages(const std::vector<std::string>& lines) {
    if (!is_connected()) return false;
    std::string bytes;
    for (const std::string& line : lines) {
        if (!HoldsLineBreak(line)) bytes += line + "\n";
    }
    return shared->Write(bytes);
}

std::vector<std::string> TwitchChatStream::new_lines() {
    std::vector<std::string> lines;
    int32_t read = shared->m_chat_read_cursor.load(std::memory_order_relaxed);
    const int32_t write = shared->m_chat_write_cursor.load(std::memory_order_acquire);
    while (read != write) {
        lines.push_back(std::move(shared->m_chat_msg_buffer[read]));
        read = (read + 1) % C_MAX_CHAT_LINE_COUNT;
    }
    shared->m_chat_read_cursor.store(read, std::memory_order_release);
    return lines;
}

int TwitchChatStream::RunningReaders() {
    return runningReaders;
}

}  // namespace brambleton::TwitchChatterBRT
