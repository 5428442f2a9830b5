/*
 * Runs a small TCP server whose accept loop lives on one thread and gives each connection a thread
 * of its own, where the request's head is read and the answer callback run. The destructor ends
 * the loop and the loop joins its connections, so destruction waits for every answer to return.
 */
#include "misbehaving_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/net/transport/loopback.h"

namespace brambleton {

MisbehavingServer::MisbehavingServer(Answer answer, int onPort) : answer(std::move(answer)) {
    listener = socket(AF_INET, SOCK_STREAM, 0);
    int reuse = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
    setsockopt(listener, SOL_SOCKET, SO_REUSEPORT, &reuse, sizeof(reuse));
    sockaddr_in address = Loopback(onPort);
    if (bind(listener, AsSocketAddress(address), sizeof(address)) != 0) {
        throw std::runtime_error("Could not listen on port " + std::to_string(onPort) + ": " + std::strerror(errno));
    }
    listen(listener, 16);
    socklen_t length = sizeof(address);
    // With onPort 0 the kernel picks the port, so the real one is read back before the thread
    // starts.
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    thread = std::thread([this] { Serve(); });
}

MisbehavingServer::~MisbehavingServer() {
    stopping = true;
    shutdown(listener, SHUT_RDWR);
    thread.join();
    // Closed only after the join, since Serve polls the listener until then.
    close(listener);
}

std::string MisbehavingServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

void MisbehavingServer::Send(int socket, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        // Without MSG_NOSIGNAL a peer that hung up could kill the test process with SIGPIPE; here
        // the rest of the text is dropped.
        ssize_t count = send(socket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) return;
        sent += static_cast<size_t>(count);
    }
}

void MisbehavingServer::Serve() {
    std::vector<std::thread> connections;
    while (!stopping) {
        pollfd waiting{listener, POLLIN, 0};
        // The 50 ms limit lets the loop notice stopping even when nobody connects.
        if (poll(&waiting, 1, 50) <= 0) continue;
        int connection = accept(listener, nullptr, nullptr);
        if (connection < 0) continue;
        connections.emplace_back([this, connection] {
            std::string request;
            char buffer[4096];
            pollfd readable{connection, POLLIN, 0};
            // Ends at the blank line after the headers, on a close or after 2 s of silence, so the
            // request may be cut short.
            while (request.find("\r\n\r\n") == std::string::npos && poll(&readable, 1, 2000) > 0) {
                ssize_t count = recv(connection, buffer, sizeof(buffer), 0);
                if (count <= 0) break;
                request.append(buffer, static_cast<size_t>(count));
            }
            answer(connection, request);
            close(connection);
        });
    }
    for (auto& connection : connections) connection.join();
}

}  // namespace brambleton
