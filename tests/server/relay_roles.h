#pragma once

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/backend_process.h"

namespace brambleton {

/// The key that the tests give the relay's side channel.
inline const std::string TestSideChannelKey = "Tk8vQm4xZ3RyYWlsLXNpZGUtY2hhbm5l";

/// Which of the server's roles one process runs.
enum class Roles {
    All,
    /// The back end and the region service, which names the relays of other processes over the same state.
    BackEndAndRegions,
    /// A relay alone, over the state of another process whose region service names it.
    Relay,
};

/// A server with all three roles, or some of them, on free loopback ports, and the relay's side-channel key in a
/// file of its own. It is ready once made: what it runs answers, and if it runs a relay, the region service names one,
/// which has its port by then. Extra options may name "--host" (another loopback address, such as 127.0.0.2),
/// "--regions-port" and "--relay-port" in place of the free ones.
class RolesProcess {
public:
    explicit RolesProcess(Store store, std::vector<std::string> extra = {}, Roles roles = Roles::All);
    /// A further process over the same state, as another machine of the same deployment: by default a region service
    /// and a relay, with a back end of its own.
    RolesProcess(RolesProcess& sharing, std::vector<std::string> extra, Roles roles = Roles::All);

    BackendProcess& Server() { return *server; }
    /// The region service that names this relay: its own, or for a relay alone that of the process it shares with.
    int RegionsPort() const { return regionsPort; }
    int RelayPort() const { return relayPort; }
    httplib::Client Regions() const;

    /// Waits until the region service names a free relay, as it does once the relay has its port and has told the
    /// database; for a server started again.
    void WaitForRelay();

private:
    /// Whether the region service names a relay before long, or for a process with no relay, whether it answers;
    /// false at once if the server has stopped.
    bool Ready();
    bool RunsRegions() const { return roles != Roles::Relay; }
    bool RunsRelay() const { return roles != Roles::BackEndAndRegions; }
    void Launch(const std::function<std::unique_ptr<BackendProcess>(std::vector<std::string>)>& start,
                const std::vector<std::string>& extra);
    std::vector<std::string> Options(std::vector<std::string> extra);

    Roles roles;
    TemporaryFolder keyFolder;
    std::string regionsHost;
    int regionsPort = 0;
    int relayPort = 0;
    std::unique_ptr<BackendProcess> server;
};

/// One answer of the region service, as the game's client reads it.
struct ServiceAnswer {
    int status = 0;
    std::string type;
    std::string body;
};

/// Posts a question with a body in the given content type.
ServiceAnswer Ask(const httplib::Client& client, const std::string& path, const std::string& body,
                  const std::string& type = "application/x-protobuf");

/// A peer of the relay: a UDP socket on loopback.
class UdpPeer {
public:
    explicit UdpPeer(int relayPort);
    ~UdpPeer();

    void Send(const std::vector<uint8_t>& bytes);
    /// The next datagram from the relay, or nothing within the time.
    std::optional<std::vector<uint8_t>> Receive(std::chrono::milliseconds within = std::chrono::milliseconds(2000));
    /// Receives until a datagram of that kind comes, dropping others; nothing within the time.
    std::optional<std::vector<uint8_t>> ReceiveKind(uint8_t kind,
                                                    std::chrono::milliseconds within = std::chrono::milliseconds(2000));
    int Port() const { return port; }

private:
    int handle = -1;
    int port = 0;
    int relayPort;
};

/// The 16-byte vector and two blocks of cipher text under the key whose clear text ends in a zero byte, which no
/// PKCS#7 padding does: always refused, unlike a cipher text with a byte changed, which pads well once in 256.
std::vector<uint8_t> BadlyPaddedCipher(const std::string& key);

/// Sends bytes to the relay's side channel and gives what comes back before the relay closes the connection.
std::string SideChannelExchange(int relayPort, const std::vector<uint8_t>& bytes);

}  // namespace brambleton
