/*
 * Relays TCP connections to a server on loopback and holds each chunk for a set time on its way.
 * One thread accepts clients and opens a server connection for each; two more threads per pair
 * then carry the bytes, one for each direction. The lists of sockets and threads grow on the
 * accepting thread, so the destructor ends that thread before it goes through them.
 */
#include "support/delaying_tcp_link.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "engine/net/transport/loopback.h"

namespace brambleton {

DelayingTcpLink::DelayingTcpLink(const std::string& address, int port, int serverPort, std::chrono::milliseconds delay)
    : serverPort(serverPort), delay(delay) {
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in bound{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
    inet_pton(AF_INET, address.c_str(), &bound.sin_addr);
    socklen_t size = sizeof bound;
    if (bind(listener, reinterpret_cast<sockaddr*>(&bound), size) != 0 || listen(listener, 16) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&bound), &size) != 0) {
        close(listener);
        throw std::runtime_error("A delaying link could not listen on " + address);
    }
    // With port 0 the system has chosen one, and getsockname wrote it into `bound`.
    this->port = ntohs(bound.sin_port);
    accepting = std::thread([this] { Accept(); });
}

DelayingTcpLink::~DelayingTcpLink() {
    stopping = true;
    shutdown(listener, SHUT_RDWR);
    // Once this thread has ended, nothing more is added to `carrying`, so the joins below need no
    // lock.
    accepting.join();
    close(listener);
    {
        std::lock_guard guard(lock);
        for (int socket : sockets) shutdown(socket, SHUT_RDWR);
    }
    for (std::thread& thread : carrying) thread.join();
    // Closed only after the joins: a closed number could be given to a new socket while a thread
    // still reads from it.
    for (int socket : sockets) close(socket);
}

void DelayingTcpLink::Accept() {
    while (!stopping) {
        pollfd waiting{listener, POLLIN, 0};
        if (poll(&waiting, 1, 50) <= 0) continue;
        const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in to = Loopback(serverPort);
        if (connect(server, AsSocketAddress(to), sizeof to) != 0) {
            close(client);
            close(server);
            continue;
        }
        std::lock_guard guard(lock);
        sockets.insert(sockets.end(), {client, server});
        carrying.emplace_back([this, client, server] { Carry(client, server); });
        carrying.emplace_back([this, client, server] { Carry(server, client); });
    }
}

void DelayingTcpLink::Carry(int from, int to) const {
    char buffer[16384];
    for (;;) {
        const ssize_t got = recv(from, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        // Each direction waits by itself: with a delay of 50 ms, a request and its answer take at
        // least 100 ms longer.
        std::this_thread::sleep_for(delay);
        if (send(to, buffer, static_cast<size_t>(got), MSG_NOSIGNAL) != got) break;
    }
    shutdown(to, SHUT_WR);
}

}  // namespace brambleton
