#include <CLI/CLI.hpp>
#include <httplib.h>
#include <spdlog/spdlog.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>

#include "server/backend/accounts.h"
#include "server/backend/backend.h"
#include "server/backend/event_context.h"
#include "server/regions/region_service.h"
#include "server/regions/relay_directory.h"
#include "server/relay/relay_server.h"
#include "server/server_settings.h"

namespace {

using namespace brambleton::server;

std::atomic<bool> stopRequested = false;

void Stop(int) {
    stopRequested = true;
}

/// An identifier of a region: it names a file of the region list, so it is kept to letters, digits, '-' and '_'.
std::string CheckRegionId(const std::string& id) {
    const bool good = !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
    return good ? "" : "A region id is 1 to 64 letters, digits, '-' and '_'";
}

/// The side channel's key: the 32 characters of its file, which is made, readable only by its owner, when missing.
std::string SideChannelKey(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) {
        constexpr std::string_view characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::random_device device;
        std::string key;
        for (int i = 0; i < 32; ++i) key += characters[device() % characters.size()];
        const std::filesystem::path temporary = file.string() + ".new";
        {
            std::ofstream out(temporary, std::ios::trunc);
            chmod(temporary.c_str(), S_IRUSR | S_IWUSR);
            out << key << "\n";
            out.flush();
            if (!out) throw std::runtime_error("Could not write the side channel's key to " + file.string());
        }
        std::filesystem::rename(temporary, file);
        spdlog::info("Made a new side-channel key in {}; give the game the same", file.string());
    }
    std::ifstream in(file);
    std::string key;
    std::getline(in, key);
    while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back()))) key.pop_back();
    if (key.size() != 32) throw std::runtime_error("The side channel's key in " + file.string() + " is not 32 bytes");
    return key;
}

std::unique_ptr<httplib::Server> MakeHttpServer(const ServerSettings& settings) {
    std::unique_ptr<httplib::Server> http;
    if (settings.UsesTls()) {
        http = std::make_unique<httplib::SSLServer>(settings.certificate.c_str(), settings.privateKey.c_str());
    } else {
        http = std::make_unique<httplib::Server>();
    }
    if (!http->is_valid()) throw std::runtime_error("Could not set up the server (is the certificate readable?)");
    const int threads = settings.threads;
    http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    if (settings.keepAliveSeconds > 0) {
        http->set_keep_alive_timeout(settings.keepAliveSeconds);
    } else {
        http->set_keep_alive_max_count(1);
    }
    return http;
}

/// Connections that may wait for the server to take them. The HTTP library, as Debian builds it, listens with room
/// for only 5, and the clients of a connection beyond that resend their first packet a second later, then three.
constexpr int ListenBacklog = 1024;

/// An HTTP server of one role, listening on its own thread.
struct Listening {
    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    socket_t listener = INVALID_SOCKET;

    void Start(const std::string& host, int port, const char* role) {
        // Only a port that is free: sharing it with a server that already listens there would split the players'
        // requests between two servers that know nothing of each other's sessions.
        http->set_socket_options([this](socket_t handle) {
            const int yes = 1;
            setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            listener = handle;
        });
        if (!http->bind_to_port(host.c_str(), port)) {
            throw std::runtime_error(fmt::format("Could not listen on {}:{} for the {}", host, port, role));
        }
        // Listening again on a socket that listens only sets its queue.
        if (listener == INVALID_SOCKET || ::listen(listener, ListenBacklog) != 0) {
            throw std::runtime_error(fmt::format("Could not make the {}'s queue of connections longer", role));
        }
        thread = std::thread([this] { http->listen_after_bind(); });
    }
    ~Listening() {
        if (http) http->stop();
        if (thread.joinable()) thread.join();
    }
};

std::filesystem::path DefaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "brambleton/server";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/brambleton/server";
    return "brambleton-server-data";
}

constexpr const char* Footer = R"(
Run for others:
  Let it listen on all addresses and say how players reach it:
    brambleton-server --host 0.0.0.0 --public-url https://play.example.org
  Behind TLS, give it a certificate and its key (PEM); it then speaks only HTTPS:
    brambleton-server --host 0.0.0.0 --port 443 --certificate cert.pem --private-key key.pem
  Keep its state in PostgreSQL instead of SQLite; several servers may share one database behind any HTTP balancer:
    brambleton-server --database postgresql://brambleton@db.example.org:5432/brambleton
  Make the first moderator (any user who has signed in once), with the server stopped or running:
    brambleton-server --grant-moderator USER_ID
  Run the region service and a relay beside the back end, as one machine does by default:
    brambleton-server --backend --regions --relay
  A relay of another region, over the same PostgreSQL, as players of that region reach it:
    brambleton-server --relay --database postgresql://... --region eu --relay-address 203.0.113.5
Its files (uploaded levels and thumbnails, the SQLite database and the side channel's key) lie in the data folder.
With no role named, it runs the back end alone.)";

}  // namespace

int main(int argc, char** argv) {
    ServerSettings settings;
    RegionSettings region;
    RegionServiceSettings regions;
    RelaySettings relay;
    settings.dataFolder = DefaultDataFolder();
    std::string grant, revoke;
    long long grantLevel = 10;
    bool runBackend = false, runRegions = false, runRelay = false, listEvents = false;

    CLI::App app(
        "Brambleton's own servers: the back end (sign-in, shared levels, challenge records, lobbies and moderation), "
        "the region service and the relay.");
    app.footer(Footer);
    app.add_option("--host", settings.host, "Address to listen on")->capture_default_str();
    app.add_option("--port", settings.port, "Port to listen on")->capture_default_str()->check(CLI::Range(1, 65535));
    app.add_option("--data-dir", settings.dataFolder, "Folder of uploaded files and of the SQLite database")
        ->capture_default_str();
    app.add_option("--database", settings.database,
                   "PostgreSQL connection string (postgresql://user:password@host:port/name); SQLite when not given");
    app.add_option("--certificate", settings.certificate, "TLS certificate (PEM); with it the server speaks HTTPS")
        ->check(CLI::ExistingFile);
    app.add_option("--private-key", settings.privateKey, "The certificate's private key (PEM)")
        ->check(CLI::ExistingFile);
    app.add_option("--public-url", settings.publicUrl, "How links to stored files begin, if not with this address");
    app.add_option("--announcement-picture", settings.announcementPicture,
                   "PNG or JPEG file of the news on the game's title; without it the title shows no news");
    app.add_option("--announcement-link", settings.announcementLink, "The page that the news on the title leads to");
    app.add_option("--max-request-bytes", settings.maxRequestBytes, "Largest request body")->capture_default_str();
    app.add_option("--max-upload-bytes", settings.maxUploadBytes, "Largest uploaded file")->capture_default_str();
    app.add_option("--requests-per-second", settings.requestsPerSecond, "Requests a second per user (0: no limit)")
        ->capture_default_str();
    app.add_option("--request-burst", settings.requestBurst, "Requests a user may make at once")->capture_default_str();
    app.add_option("--sign-ins-per-second", settings.signInsPerSecond, "Sign-ins a second per address (0: no limit)")
        ->capture_default_str();
    app.add_option("--lobby-expiry", settings.lobbyExpirySeconds, "Seconds without a heartbeat that end a lobby")
        ->capture_default_str();
    app.add_option("--session-idle", settings.sessionIdleSeconds, "Seconds without a request that end a session")
        ->capture_default_str();
    app.add_option("--shortest-challenge-time", settings.shortestChallengeSeconds,
                   "Seconds below which no challenge time is taken")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    app.add_option("--threads", settings.threads, "Requests served at once")
        ->capture_default_str()
        ->check(CLI::Range(1, 256));
    app.add_option("--keep-alive", settings.keepAliveSeconds,
                   "Seconds a connection may wait for its next request (0: one request a connection)")
        ->capture_default_str();
    app.add_flag("--backend", runBackend, "Run the back end (on --port)");
    app.add_flag("--regions", runRegions, "Run the region service (on --regions-port)");
    app.add_flag("--relay", runRelay, "Run a relay (UDP and TCP on --relay-port)");
    app.add_option("--regions-port", regions.port, "Port of the region service")
        ->capture_default_str()
        ->check(CLI::Range(1, 65535));
    app.add_option("--relay-port", relay.port, "Port of the relay, for datagrams and for its side channel")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    app.add_option("--region", region.id, "Id of the region that the region service and the relay serve")
        ->capture_default_str()
        ->check(CheckRegionId);
    app.add_option("--region-name", region.name, "The region's name, as the game shows it")->capture_default_str();
    app.add_option("--region-short-name", region.shortName, "The region's short name")->capture_default_str();
    app.add_option("--region-name-key", region.nameKey, "Term of the game's text for the name, if not Network/NAME");
    app.add_option("--region-short-name-key", region.shortNameKey, "Term for the short name");
    app.add_option("--region-address", region.queryAddress,
                   "Host name under which the game reaches the region service, if not --host");
    app.add_option("--region-expiry", regions.expirySeconds, "Seconds after which a silent region or relay is gone")
        ->capture_default_str()
        ->check(CLI::Range(1, 3600));
    app.add_option("--regions-test-delay", regions.delayMilliseconds,
                   "For tests only: milliseconds that the region service waits before each answer")
        ->check(CLI::Range(0.0, 10000.0));
    app.add_flag("--mobile-crossplay", regions.mobileCrossplayEnabled, "Say so in the dynamic configuration");
    app.add_option("--relay-address", relay.publicAddress,
                   "Address under which players reach the relay, if not --host");
    app.add_option("--relay-id", relay.id,
                   "How the relay is known in the database (a new one each start if not given)");
    app.add_option("--side-channel-key-file", relay.keyFile,
                   "File of the relay side channel's 32-character key, made when missing (data folder by default)");
    app.add_option("--relay-max-rooms", relay.maxRooms, "Rooms that the relay holds at once")
        ->capture_default_str()
        ->check(CLI::Range(1, 1000000));
    app.add_option("--relay-heartbeat", relay.heartbeatSeconds, "Seconds between the relay's reports of its load")
        ->capture_default_str()
        ->check(CLI::Range(0.05, 3600.0));
    app.add_option("--relay-test-delay", relay.delayMilliseconds,
                   "For tests only: milliseconds that the relay holds every datagram it sends")
        ->check(CLI::Range(0.0, 10000.0));
    app.add_option("--relay-test-jitter", relay.jitterMilliseconds,
                   "For tests only: up to this many milliseconds more or less")
        ->check(CLI::Range(0.0, 10000.0));
    app.add_option("--relay-test-loss", relay.lossPercent, "For tests only: percent of datagrams that it drops")
        ->check(CLI::Range(0.0, 100.0));
    app.add_option("--grant-moderator", grant, "Give this user id the moderator's permission level, then exit");
    app.add_option("--permission-level", grantLevel, "The level that --grant-moderator gives")->capture_default_str();
    app.add_option("--revoke-moderator", revoke, "Give this user id permission level 0, then exit");
    app.add_flag("--list-events", listEvents, "Print the event keys that the back end answers, one a line, then exit");
    CLI11_PARSE(app, argc, argv);

    if (listEvents) {
        for (const std::string& key : EventKeys()) std::cout << key << "\n";
        return 0;
    }

    if (settings.certificate.empty() != settings.privateKey.empty()) {
        std::cerr << "--certificate and --private-key go together\n";
        return 2;
    }
    if (!runBackend && !runRegions && !runRelay) runBackend = true;
    const bool command = !grant.empty() || !revoke.empty();
    try {
        std::filesystem::create_directories(settings.dataFolder);
        std::unique_ptr<Backend> backend;
        std::unique_ptr<Database> ownDatabase;
        if (runBackend || command) backend = std::make_unique<Backend>(settings);
        if (command) {
            const std::string& user = grant.empty() ? revoke : grant;
            if (!Accounts::SetPermissionLevel(backend->Data(), user, grant.empty() ? 0 : grantLevel)) {
                std::cerr << "There is no user " << user << "\n";
                return 1;
            }
            std::cout << "User " << user << " now has permission level " << (grant.empty() ? 0 : grantLevel) << "\n";
            return 0;
        }
        // A relay alone writes its load and its rooms from two threads; the region service answers on as many as the
        // back end would.
        constexpr int RelaySessions = 4;
        if (!backend) {
            ownDatabase = std::make_unique<Database>(settings.database, settings.dataFolder,
                                                     runRegions ? settings.threads : RelaySessions);
        }
        Database& database = backend ? backend->Data() : *ownDatabase;
        RelayDirectory directory(database, regions.expirySeconds);

        std::signal(SIGINT, Stop);
        std::signal(SIGTERM, Stop);
        std::signal(SIGPIPE, SIG_IGN);

        // The services outlive the HTTP servers that call them, which stop first.
        std::unique_ptr<RegionService> regionService;
        Listening backendHttp, regionsHttp;
        if (backend) {
            backendHttp.http = MakeHttpServer(settings);
            backend->Install(*backendHttp.http);
            backendHttp.Start(settings.host, settings.port, "back end");
            spdlog::info("Back end at {}, data in {}, state in {}", settings.LinkBase(), settings.dataFolder.string(),
                         settings.database.empty() ? "SQLite" : "PostgreSQL");
        }
        if (runRegions) {
            regionService = std::make_unique<RegionService>(directory, region, regions);
            regionsHttp.http = MakeHttpServer(settings);
            regionService->Install(*regionsHttp.http);
            regionsHttp.Start(settings.host, regions.port, "region service");
            const std::string address = region.queryAddress.empty() ? settings.host : region.queryAddress;
            regionService->Announce(address);
            spdlog::info("Region service of {} at {}:{}, reached as {}", region.id, settings.host, regions.port,
                         address);
        }
        std::unique_ptr<RelayServer> relayServer;
        if (runRelay) {
            if (relay.publicAddress.empty() && settings.host == "0.0.0.0") {
                throw std::runtime_error("A relay that listens on every address needs --relay-address");
            }
            const std::filesystem::path keyFile =
                relay.keyFile.empty() ? settings.dataFolder / "side-channel.key" : relay.keyFile;
            relayServer =
                std::make_unique<RelayServer>(relay, region, settings.host, SideChannelKey(keyFile), &directory);
            relayServer->Start();
        }

        while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        relayServer.reset();
        spdlog::info("Stopped");
    } catch (const std::exception& failure) {
        std::cerr << "The server stopped: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
