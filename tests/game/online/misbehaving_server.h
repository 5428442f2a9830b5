#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace brambleton {

/// A server on a loopback port that answers every connection with what `answer` does to its socket, on a thread of
/// its own: an answer that never comes, garbage, half an answer and then a closed socket.
class MisbehavingServer {
public:
    /// Given the connected socket and the request's first bytes.
    using Answer = std::function<void(int socket, const std::string& request)>;

    /// On a free port, or on that one, which another server may just have left.
    explicit MisbehavingServer(Answer answer, int onPort = 0);
    ~MisbehavingServer();

    int Port() const { return port; }
    std::string Url(const std::string& path = "/") const;
    /// Sends all of the text, whatever the peer does.
    static void Send(int socket, const std::string& text);

private:
    void Serve();

    Answer answer;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping = false;
    std::thread thread;
};

}  // namespace brambleton
