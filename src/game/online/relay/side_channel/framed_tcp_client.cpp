/*
 * Carries length-prefixed messages over TCP, with a detached thread that connects and reads while
 * the owner sends and runs the handlers. The two sides meet in `Shared`: the thread queues events
 * under its lock, and `Tick` takes them out one at a time. `Stop` only shuts the connection down;
 * the thread, woken by that, closes the socket and queues the final `Disconnected`.
 */
#include "game/online/relay/side_channel/framed_tcp_client.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <deque>
#include <mutex>
#include <thread>

namespace brambleton {
namespace {

// `recv` may deliver less than was asked for, so it is repeated until the length is full. A closed
// connection (0) and an error (-1) both give false; a length of zero succeeds without reading.
bool ReadAll(int socket, uint8_t* data, size_t length) {
    while (length > 0) {
        const ssize_t got = recv(socket, data, length, 0);
        if (got <= 0) return false;
        data += got;
        length -= static_cast<size_t>(got);
    }
    return true;
}

bool WriteAll(int socket, const uint8_t* data, size_t length) {
    while (length > 0) {
        // Without MSG_NOSIGNAL, writing to a connection that the peer has closed would raise
        // SIGPIPE, which by default ends the process.
        const ssize_t sent = send(socket, data, length, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        length -= static_cast<size_t>(sent);
    }
    return true;
}

int ConnectTo(const std::string& address, int port) {
    addrinfo hints{.ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
    int connectedSocket = -1;
    // Tries the addresses in the resolver's order and stops at the first that accepts; a family
    // that the system cannot open a socket for is passed over.
    for (addrinfo* candidate = found; candidate && connectedSocket < 0; candidate = candidate->ai_next) {
        const int attempt = ::socket(candidate->ai_family, candidate->ai_socktype | SOCK_CLOEXEC, 0);
        if (attempt < 0) continue;
        if (connect(attempt, candidate->ai_addr, candidate->ai_addrlen) == 0) {
            connectedSocket = attempt;
        } else {
            close(attempt);
        }
    }
    freeaddrinfo(found);
    return connectedSocket;
}

}  // namespace

/// What the client and its thread share. The thread keeps it alive, so that a client may go while it still
/// connects: the thread then closes what it opened and ends by itself.
struct FramedTcpClient::Shared {
    enum class Kind { Connected, Data, Disconnected };
    struct Event {
        Kind kind;
        Message message;
    };

    explicit Shared(size_t maxMessageSize) : maxMessageSize(maxMessageSize) {}

    void Run(const std::string& address, int port) {
        const int opened = ConnectTo(address, port);
        if (opened < 0) return Push(Kind::Disconnected);
        {
            // Publishing the socket and looking at `stopping` under one lock leaves no gap: an
            // earlier `Stop` found no socket, so `connected` stays false and the socket is closed
            // below; a later one finds it and shuts it down.
            std::lock_guard guard(lock);
            socket = opened;
            connected = !stopping;
        }
        if (connected) {
            Push(Kind::Connected);
            ReadUntilClosed();
        }
        {
            // Closing and resetting the number under the lock keeps `Stop` from shutting down a
            // descriptor that the system has since given to something else.
            std::lock_guard guard(lock);
            connected = false;
            close(socket);
            socket = -1;
        }
        // Queued after all data, so messages that arrived before the end are still handled first.
        Push(Kind::Disconnected);
    }

    void ReadUntilClosed() {
        for (;;) {
            uint8_t header[4];
            if (!ReadAll(socket, header, sizeof header)) return;
            // Bytes 0, 0, 1, 44 give 256 + 44 = 300. Each byte is widened before the shift, since
            // a high first byte shifted as an int would overflow.
            const size_t length =
                (size_t{header[0]} << 24) | (size_t{header[1]} << 16) | (size_t{header[2]} << 8) | size_t{header[3]};
            // Checked before the buffer is allocated, so a peer's header cannot demand more memory
            // than the limit. A length of zero is valid and yields an empty message.
            if (length > maxMessageSize) return;
            Message message(length);
            if (!ReadAll(socket, message.data(), length)) return;
            Push(Kind::Data, std::move(message));
        }
    }

    void Push(Kind kind, Message message = {}) {
        std::lock_guard guard(lock);
        events.push_back({kind, std::move(message)});
    }

    void Stop() {
        std::lock_guard guard(lock);
        stopping = true;
        // `shutdown` rather than `close`: it makes a blocked `recv` return, and the number stays
        // reserved until the thread closes it.
        if (socket >= 0) shutdown(socket, SHUT_RDWR);
    }

    const size_t maxMessageSize;
    std::mutex lock;
    int socket = -1;
    bool connected = false;
    bool stopping = false;
    std::deque<Event> events;
};

FramedTcpClient::FramedTcpClient(size_t maxMessageSize) : shared(std::make_shared<Shared>(maxMessageSize)) {}

FramedTcpClient::~FramedTcpClient() {
    shared->Stop();
}

bool FramedTcpClient::Connect(const std::string& address, int port) {
    // Never reset, so a client serves for one connection, even if that one failed.
    if (std::exchange(begun, true)) return false;
    // Captures the shared state and copies of the arguments but not `this`, which may be gone
    // while the thread runs.
    std::thread([shared = shared, address, port] { shared->Run(address, port); }).detach();
    return true;
}

bool FramedTcpClient::Connected() const {
    std::lock_guard guard(shared->lock);
    return shared->connected;
}

bool FramedTcpClient::Send(const Message& message) {
    if (message.size() > shared->maxMessageSize) return false;
    const auto length = static_cast<uint32_t>(message.size());
    // The header and the message go into one buffer, so the frame is passed to the socket as one
    // run of bytes.
    Message frame{static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                  static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
    frame.insert(frame.end(), message.begin(), message.end());
    int socket = -1;
    {
        std::lock_guard guard(shared->lock);
        if (!shared->connected) return false;
        socket = shared->socket;
    }
    // The reading thread closes the socket only after `connected` is cleared under the lock, and a side-channel
    // message is small enough to leave in one go.
    return WriteAll(socket, frame.data(), frame.size());
}

void FramedTcpClient::Disconnect() {
    shared->Stop();
}

void FramedTcpClient::Tick(int maxEvents) {
    // A handler may destroy this client; the shared state outlives it for the rest of the loop.
    const std::shared_ptr<Shared> state = shared;
    // The client holds the only strong reference, so this expires when the client is destroyed.
    const std::weak_ptr<int> present = presence;
    for (int handled = 0; handled < maxEvents; ++handled) {
        Shared::Event event;
        {
            // Released before the handler runs, because handlers may call `Send`, `Connected` or
            // `Disconnect`, which take the same non-recursive lock.
            std::lock_guard guard(state->lock);
            if (state->events.empty()) return;
            event = std::move(state->events.front());
            state->events.pop_front();
        }
        auto handler = [&]() -> void {
            switch (event.kind) {
                case Shared::Kind::Connected:
                    if (OnConnected) OnConnected();
                    return;
                case Shared::Kind::Data:
                    if (OnData) OnData(event.message);
                    return;
                case Shared::Kind::Disconnected:
                    if (OnDisconnected) OnDisconnected();
                    return;
            }
        };
        handler();
        // The next round would read the handler members of a client that no longer exists.
        if (present.expired()) return;
    }
}

}  // namespace brambleton
