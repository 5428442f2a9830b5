#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace brambleton {

/// Stands between TCP clients and a server on loopback, and holds everything that passes, either way, for a while:
/// a far-away server, for what runs on real time.
class DelayingTcpLink {
public:
    /// Listens on `address` at `port` (0 for any free one) and passes connections on to 127.0.0.1 at `serverPort`.
    DelayingTcpLink(const std::string& address, int port, int serverPort, std::chrono::milliseconds delay);
    ~DelayingTcpLink();
    DelayingTcpLink(const DelayingTcpLink&) = delete;

    int Port() const { return port; }

private:
    void Accept();
    void Carry(int from, int to) const;

    int listener = -1;
    int port = 0;
    int serverPort;
    std::chrono::milliseconds delay;
    std::atomic<bool> stopping = false;
    std::thread accepting;
    std::mutex lock;
    std::vector<std::thread> carrying;
    std::vector<int> sockets;
};

}  // namespace brambleton
