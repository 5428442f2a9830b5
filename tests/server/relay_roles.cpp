#include "server/relay_roles.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <thread>
#include <tuple>

#include "engine/net/transport/loopback.h"

namespace brambleton {

RolesProcess::RolesProcess(Store store, std::vector<std::string> extra, Roles roles) : roles(roles) {
    Launch([&](std::vector<std::string> options) { return std::make_unique<BackendProcess>(store, options); }, extra);
}

RolesProcess::RolesProcess(RolesProcess& sharing, std::vector<std::string> extra, Roles roles) : roles(roles) {
    if (roles == Roles::Relay) {
        regionsHost = sharing.server->Host();
        regionsPort = sharing.regionsPort;
    }
    Launch([&](std::vector<std::string> options) { return std::make_unique<BackendProcess>(*sharing.server, options); },
           extra);
}

void RolesProcess::Launch(const std::function<std::unique_ptr<BackendProcess>(std::vector<std::string>)>& start,
                          const std::vector<std::string>& extra) {
    // The free ports may be taken by another test before the server binds them: then it starts again on others.
    // The back end answers before the region service and the relay have bound theirs, so the server may also stop
    // for that after it has started.
    for (int attempt = 0;; ++attempt) {
        if (RunsRegions()) regionsPort = FreePort();
        if (RunsRelay()) relayPort = FreePort();
        try {
            server = start(Options(extra));
        } catch (const std::runtime_error& failure) {
            if (attempt == 4 || !PortWasTaken(failure.what())) throw;
            continue;
        }
        if (Ready() || attempt == 4 || server->Running() || !PortWasTaken(server->ServerLog())) break;
    }
    WaitForRelay();
}

bool RolesProcess::Ready() {
    // A relay over PostgreSQL on a loaded machine can take seconds to tell the database that it is there.
    constexpr auto Patience = std::chrono::seconds(30);
    for (const auto end = std::chrono::steady_clock::now() + Patience; std::chrono::steady_clock::now() < end;) {
        // Until this server says that its region service listens, the one on the port may be another test's.
        if (!RunsRegions() || server->Logged("Region service of ")) {
            const int status = Ask(Regions(), "/relay/get-next-available", "").status;
            // With no relay of its own, the region service answers that none is free until another names itself.
            if (RunsRelay() ? status == 200 : status != 0) return true;
        }
        if (!server->Running()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::vector<std::string> RolesProcess::Options(std::vector<std::string> extra) {
    const std::filesystem::path key = keyFolder.Path() / "side-channel.key";
    std::ofstream(key) << TestSideChannelKey << "\n";
    std::vector<std::string> options = {"--side-channel-key-file", key.string()};
    if (RunsRegions()) options.insert(options.end(), {"--backend", "--regions"});
    if (RunsRelay()) options.push_back("--relay");
    // A port that the caller names stands in for the free one.
    for (auto [option, port, runs] :
         {std::tuple{"--regions-port", &regionsPort, RunsRegions()}, {"--relay-port", &relayPort, RunsRelay()}}) {
        auto given = std::find(extra.begin(), extra.end(), option);
        if (given != extra.end() && given + 1 != extra.end()) {
            *port = std::stoi(given[1]);
        } else if (runs) {
            options.insert(options.end(), {option, std::to_string(*port)});
        }
    }
    options.insert(options.end(), extra.begin(), extra.end());
    return options;
}

httplib::Client RolesProcess::Regions() const {
    httplib::Client client(regionsHost.empty() ? server->Host() : regionsHost, regionsPort);
    client.set_read_timeout(10);
    return client;
}

void RolesProcess::WaitForRelay() {
    ASSERT_TRUE(Ready()) << (RunsRelay() ? "The region service names no relay" : "The region service does not answer")
                         << (server->Running() ? "" : "; the server stopped:\n" + server->ServerLog());
}

ServiceAnswer Ask(const httplib::Client& client, const std::string& path, const std::string& body,
                  const std::string& type) {
    httplib::Client& asking = const_cast<httplib::Client&>(client);
    httplib::Result result = asking.Post(path.c_str(), body, type.c_str());
    if (!result) return {};
    return {result->status, result->get_header_value("Content-Type"), result->body};
}

UdpPeer::UdpPeer(int relayPort) : relayPort(relayPort) {
    handle = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address = Loopback(0);
    bind(handle, AsSocketAddress(address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(handle, AsSocketAddress(address), &length);
    port = ntohs(address.sin_port);
}

UdpPeer::~UdpPeer() {
    if (handle >= 0) close(handle);
}

void UdpPeer::Send(const std::vector<uint8_t>& bytes) {
    const sockaddr_in relay = Loopback(relayPort);
    sendto(handle, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&relay), sizeof relay);
}

std::optional<std::vector<uint8_t>> UdpPeer::Receive(std::chrono::milliseconds within) {
    pollfd watched{handle, POLLIN, 0};
    if (poll(&watched, 1, static_cast<int>(within.count())) <= 0) return std::nullopt;
    std::vector<uint8_t> bytes(65536);
    const ssize_t length = recv(handle, bytes.data(), bytes.size(), 0);
    if (length < 0) return std::nullopt;
    bytes.resize(static_cast<size_t>(length));
    return bytes;
}

std::optional<std::vector<uint8_t>> UdpPeer::ReceiveKind(uint8_t kind, std::chrono::milliseconds within) {
    const auto end = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        std::optional<std::vector<uint8_t>> bytes = Receive(left);
        if (bytes && !bytes->empty() && (*bytes)[0] == kind) return bytes;
    }
    return std::nullopt;
}

std::vector<uint8_t> BadlyPaddedCipher(const std::string& key) {
    std::vector<uint8_t> cipher(16, 7);
    const std::vector<uint8_t> clear(32, 0);
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(context, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const uint8_t*>(key.data()),
                       cipher.data());
    EVP_CIPHER_CTX_set_padding(context, 0);
    cipher.resize(16 + clear.size());
    int written = 0;
    EVP_EncryptUpdate(context, cipher.data() + 16, &written, clear.data(), static_cast<int>(clear.size()));
    EVP_CIPHER_CTX_free(context);
    return cipher;
}

std::string SideChannelExchange(int relayPort, const std::vector<uint8_t>& bytes) {
    const int handle = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in relay = Loopback(relayPort);
    if (connect(handle, reinterpret_cast<const sockaddr*>(&relay), sizeof relay) != 0) {
        close(handle);
        throw std::runtime_error("The side channel does not answer");
    }
    // A relay that refuses the request may close before it has all of it; what was not sent does not matter then.
    send(handle, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    std::string answer;
    char buffer[4096];
    for (;;) {
        pollfd watched{handle, POLLIN, 0};
        if (poll(&watched, 1, 5000) <= 0) break;
        const ssize_t length = recv(handle, buffer, sizeof buffer, 0);
        if (length <= 0) break;
        answer.append(buffer, static_cast<size_t>(length));
    }
    close(handle);
    return answer;
}

}  // namespace brambleton
