/*
 * Relays UDP datagrams between one client and its host through a single loopback socket, with no
 * thread of its own: nothing moves until the caller runs `Carry`. Each datagram read is either
 * dropped or put into a map ordered by the time it is due, and `Carry` then sends what is due. The
 * sender's port alone tells the two directions apart.
 */
#include "support/lossy_link.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <system_error>

#include "engine/net/transport/loopback.h"

namespace brambleton {
LossyLink::LossyLink(LinkQuality quality, uint64_t seed)
    : quality(quality), luck(seed), socket(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0)) {
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    // Binding to port 0 lets the system choose a free port, so getsockname must read it back.
    if (bind(socket, AsSocketAddress(address), size) != 0 ||
        getsockname(socket, AsSocketAddress(address), &size) != 0) {
        throw std::system_error(errno, std::generic_category(), "Opening a test link");
    }
    port = ntohs(address.sin_port);
}

LossyLink::~LossyLink() {
    close(socket);
}

void LossyLink::Carry(double now, int hostPort, bool cut) {
    TakeIn(now, hostPort, cut);
    // The earliest due comes first, so the loop may stop at the first entry still in the future.
    while (!underWay.empty() && underWay.begin()->first <= now) {
        const Datagram datagram = std::move(underWay.extract(underWay.begin()).mapped());
        sockaddr_in to = Loopback(datagram.toPort);
        sendto(socket, datagram.bytes.data(), datagram.bytes.size(), 0, AsSocketAddress(to), sizeof to);
    }
}

void LossyLink::TakeIn(double now, int hostPort, bool cut) {
    std::array<uint8_t, 4096> buffer;
    for (;;) {
        sockaddr_in from{};
        socklen_t size = sizeof from;
        const ssize_t length = recvfrom(socket, buffer.data(), buffer.size(), 0, AsSocketAddress(from), &size);
        // The socket doesn't block, so an empty queue also ends the loop here.
        if (length < 0) return;

        const bool fromHost = ntohs(from.sin_port) == hostPort;
        if (fromHost) bytesFromHost += length;
        if (!fromHost) clientPort = ntohs(from.sin_port);
        const int toPort = fromHost ? clientPort : hostPort;
        // The client's port is 0 until its first datagram has come through; before that, the
        // host's datagrams have nowhere to go.
        if (cut || toPort == 0 || luck.Value() < quality.loss) continue;
        if (fromHost && hostRule && hostRule(static_cast<size_t>(length))) continue;
        const double due = now + quality.delay + quality.jitter * luck.Range(-1.0f, 1.0f);
        underWay.emplace(due, Datagram{toPort, Bytes(buffer.begin(), buffer.begin() + length)});
    }
}

}  // namespace brambleton
