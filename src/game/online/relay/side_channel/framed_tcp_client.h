#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brambleton {

/// A TCP connection that carries whole messages, each behind its length in four big-endian bytes. It connects and
/// reads on a thread of its own; what happens waits in a queue until `Tick` runs the handlers, on the caller's thread.
/// A message longer than the largest size ends the connection, whichever side sends it.
class FramedTcpClient {
public:
    using Message = std::vector<uint8_t>;

    explicit FramedTcpClient(size_t maxMessageSize);
    ~FramedTcpClient();
    FramedTcpClient(const FramedTcpClient&) = delete;

    std::function<void()> OnConnected;
    std::function<void(const Message&)> OnData;
    /// Comes once, also when the connection could not be made.
    std::function<void()> OnDisconnected;

    /// In the background. False only if a connection was already begun.
    bool Connect(const std::string& address, int port);
    /// False when not connected or the message is too long.
    bool Send(const Message& message);
    void Disconnect();
    bool Connected() const;

    /// Runs the handlers of up to `maxEvents` queued events; a handler may destroy this client.
    void Tick(int maxEvents);

private:
    struct Shared;

    std::shared_ptr<Shared> shared;
    std::shared_ptr<int> presence = std::make_shared<int>();  ///< Tells `Tick` that a handler destroyed this client.
    bool begun = false;
};

}  // namespace brambleton
