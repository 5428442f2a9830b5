/*
 * Holds a port with a DeadPort, tries to bind other sockets to it over TCP and UDP, and then
 * connects to it as a client. The binds must fail because the address is in use, and the
 * connection must be refused.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "server/backend_process.h"

namespace brambleton {
namespace {

// Takes the host and the port in the machine's byte order, as the INADDR constants are, and turns
// both into network order.
sockaddr_in At(uint32_t host, int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(host);
    return address;
}

// A test that wants nothing to answer on a port must not find another test's server there, however a server binds.
TEST(DeadPort, NoServerCanTakeItAndAConnectionToItIsRefused) {
    // Lives to the end of the test, since its destructor would give the port up.
    const DeadPort dead;
    struct Case {
        const char* name;
        int type;
        uint32_t host;
        bool reuse;
    };
    const Case cases[] = {
        {"TCP on loopback", SOCK_STREAM, INADDR_LOOPBACK, false},
        {"TCP on every address, reusing", SOCK_STREAM, INADDR_ANY, true},
        {"UDP on loopback", SOCK_DGRAM, INADDR_LOOPBACK, false},
        {"UDP on every address, reusing", SOCK_DGRAM, INADDR_ANY, true},
    };
    for (const Case& server : cases) {
        SCOPED_TRACE(server.name);
        const int handle = socket(AF_INET, server.type, 0);
        const int reuse = server.reuse ? 1 : 0;
        setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        const sockaddr_in address = At(server.host, dead.Port());
        EXPECT_NE(bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        // Read before close, which may set errno itself.
        EXPECT_EQ(errno, EADDRINUSE);
        close(handle);
    }

    const int client = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = At(INADDR_LOOPBACK, dead.Port());
    EXPECT_NE(connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(errno, ECONNREFUSED);
    close(client);
}

}  // namespace
}  // namespace brambleton
