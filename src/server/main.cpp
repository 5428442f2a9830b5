#include <CLI/CLI.hpp>
#include <httplib.h>
#include <spdlog/spdlog.h>

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "server/backend/accounts.h"
#include "server/backend/backend.h"
#include "server/server_settings.h"

namespace {

using brambleton::server::ServerSettings;

httplib::Server* running = nullptr;

void Stop(int) {
    if (running) running->stop();
}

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
Its files (uploaded levels and thumbnails, and the SQLite database) lie in the data folder.)";

}  // namespace

int main(int argc, char** argv) {
    ServerSettings settings;
    settings.dataFolder = DefaultDataFolder();
    std::string grant, revoke;
    long long grantLevel = 10;

    CLI::App app("Brambleton's own back end: sign-in, shared levels, challenge records, lobbies and moderation.");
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
    app.add_option("--threads", settings.threads, "Requests served at once")
        ->capture_default_str()
        ->check(CLI::Range(1, 256));
    app.add_option("--keep-alive", settings.keepAliveSeconds,
                   "Seconds a connection may wait for its next request (0: one request a connection)")
        ->capture_default_str();
    app.add_option("--grant-moderator", grant, "Give this user id the moderator's permission level, then exit");
    app.add_option("--permission-level", grantLevel, "The level that --grant-moderator gives")->capture_default_str();
    app.add_option("--revoke-moderator", revoke, "Give this user id permission level 0, then exit");
    CLI11_PARSE(app, argc, argv);

    if (settings.certificate.empty() != settings.privateKey.empty()) {
        std::cerr << "--certificate and --private-key go together\n";
        return 2;
    }
    try {
        std::filesystem::create_directories(settings.dataFolder);
        brambleton::server::Backend backend(settings);
        if (!grant.empty() || !revoke.empty()) {
            const std::string& user = grant.empty() ? revoke : grant;
            if (!brambleton::server::Accounts::SetPermissionLevel(backend.Data(), user,
                                                                  grant.empty() ? 0 : grantLevel)) {
                std::cerr << "There is no user " << user << "\n";
                return 1;
            }
            std::cout << "User " << user << " now has permission level " << (grant.empty() ? 0 : grantLevel) << "\n";
            return 0;
        }

        std::unique_ptr<httplib::Server> http;
        if (settings.UsesTls()) {
            http = std::make_unique<httplib::SSLServer>(settings.certificate.c_str(), settings.privateKey.c_str());
        } else {
            http = std::make_unique<httplib::Server>();
        }
        if (!http->is_valid()) {
            std::cerr << "Could not set up the server (is the certificate readable?)\n";
            return 1;
        }
        const int threads = settings.threads;
        http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
        if (settings.keepAliveSeconds > 0) {
            http->set_keep_alive_timeout(settings.keepAliveSeconds);
        } else {
            http->set_keep_alive_max_count(1);
        }
        backend.Install(*http);
        running = http.get();
        std::signal(SIGINT, Stop);
        std::signal(SIGTERM, Stop);
        if (!http->bind_to_port(settings.host.c_str(), settings.port)) {
            std::cerr << "Could not listen on " << settings.host << ":" << settings.port << "\n";
            return 1;
        }
        spdlog::info("Back end at {}, data in {}, state in {}", settings.LinkBase(), settings.dataFolder.string(),
                     settings.database.empty() ? "SQLite" : "PostgreSQL");
        http->listen_after_bind();
        running = nullptr;
        spdlog::info("Stopped");
    } catch (const std::exception& failure) {
        std::cerr << "The back end stopped: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
