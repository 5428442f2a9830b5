#include <fmt/format.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <thread>

#include "fuzz/fuzz_target.h"
#include "server/backend/backend.h"

namespace brambleton::fuzz {
namespace {

using nlohmann::json;

/// The back end on SQLite in a folder of its own, served on a free loopback port by a thread of this process, so that
/// the edges that a request reaches in the server count; with one player signed in, whose token every request carries.
class LiveBackend {
public:
    LiveBackend() : folder(std::filesystem::temp_directory_path() / fmt::format("brambleton-fuzz-{}", getpid())) {
        // The server logs each refusal; at this rate that would be most of the time.
        spdlog::set_level(spdlog::level::off);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        settings.dataFolder = folder;
        settings.requestsPerSecond = 0;
        settings.signInsPerSecond = 1e9;
        settings.threads = 2;
        backend = std::make_unique<server::Backend>(settings);
        backend->Install(http);
        http.set_keep_alive_timeout(5);
        // Small answers on a kept connection would otherwise wait for the peer's delayed acknowledgement.
        http.set_tcp_nodelay(true);
        const int port = http.bind_to_any_port("127.0.0.1");
        listener = std::thread([this] { http.listen_after_bind(); });
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
        client->set_keep_alive(true);
        client->set_tcp_nodelay(true);
        const json signIn = {{"authenticationType", "Anonymous"}, {"externalId", "fuzz-player"}};
        const httplib::Result answer = client->Post("/v1/authenticate", signIn.dump(), "application/json");
        if (!answer || answer->status != 200) throw std::runtime_error("The back end would not sign the player in");
        token = json::parse(answer->body)["data"]["sessionId"].get<std::string>();
    }

    ~LiveBackend() {
        http.stop();
        listener.join();
        backend.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    httplib::Result Post(const std::string& path, const std::string& body) {
        return client->Post(path, {{"Authorization", "Bearer " + token}}, body, "application/json");
    }

private:
    std::filesystem::path folder;
    server::ServerSettings settings;
    std::unique_ptr<server::Backend> backend;
    httplib::Server http;
    std::thread listener;
    std::unique_ptr<httplib::Client> client;
    std::string token;
};

bool IsPlainPath(std::string_view path) {
    return path.starts_with('/') && std::ranges::all_of(path, [](char c) { return c > ' ' && c < 0x7f; });
}

/// A route on the first line, the body after it. The server must answer every body, and never with a failure of its
/// own: a 500 means that a client's bytes reached code that did not expect them.
void FuzzOne(const uint8_t* data, size_t size) {
    static LiveBackend live;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t end = input.find('\n');
    std::string path(input.substr(0, end));
    const std::string body(end == std::string_view::npos ? std::string_view() : input.substr(end + 1));
    if (!IsPlainPath(path)) path = "/v1/script";
    const httplib::Result answer = live.Post(path, body);
    if (answer && answer->status >= 500) {
        Finding(fmt::format("The back end failed at a request to {}:\n{}\nIt answered {}: {}\n", path, body,
                            answer->status, answer->body));
    }
}

RegisterTarget target{{
    .name = "server_requests",
    .run = FuzzOne,
    .seeds = {"tests/fuzz/corpus/server_requests"},
    .tokens = {"\"scriptName\":\"events/", "\"scriptData\":{", "\"@class\":\".LogEventRequest\"", "\"eventKey\":\"",
               "\"code\":\"", "\"playerIds\":[", "\"matchID\":\"", "\"lobbyCode\":\"", "null", "true", "[]", "{}", "-1",
               "1e308", "9223372036854775808", "\"\\u0000\"", "/v1/script\n", "/v1/event\n"},
    .maxSize = 16 * 1024,
}};

}  // namespace
}  // namespace brambleton::fuzz
