#include <fmt/format.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <array>
#include <thread>

#include "fuzz/fuzz_target.h"
#include "game/online/relay/messages/relay.pb.h"
#include "server/backend/accounts.h"
#include "server/backend/backend.h"
#include "server/backend/caller.h"
#include "server/backend/event_context.h"
#include "server/regions/region_service.h"
#include "server/regions/relay_directory.h"
#include "server/sql/database.h"
#include "server/sql/sql.h"
#include "support/online/backend_requests.h"

namespace brambleton::fuzz {
namespace {

using nlohmann::json;

/// The lobby that the region service knows a relay for, so that a question about it reaches the answer.
constexpr const char* KnownGame = "fuzzgame";

/// Who sends a request and in what form: bit 0 of the input's first byte picks the moderator's session over the
/// player's, the next two bits the content type.
struct Sender {
    bool moderator;
    const char* contentType;
};

Sender SenderOf(uint8_t first) {
    static constexpr std::array<const char*, 4> types = {"application/json", "application/x-protobuf", "",
                                                         "text/plain"};
    return {(first & 1) != 0, types[(first >> 1) & 3]};
}

/// The back end on SQLite in a folder of its own, with the region service beside it, served on a free loopback port by
/// a thread of this process, so that the edges that a request reaches in the server count. A player and a moderator
/// are signed in, the moderator made as the server's own command makes one.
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
        // Records that outlive the run: a relay that stops renewing its record would otherwise drop out of the answers.
        directory = std::make_unique<server::RelayDirectory>(backend->Data(), int64_t{1} << 40);
        regions = std::make_unique<server::RegionService>(*directory, region, regionSettings);
        regions->Install(regionsHttp);
        directory->PublishRegion(region, "127.0.0.1");
        directory->PublishRelay({.id = "fuzz-relay", .regionId = region.id, .address = "127.0.0.1", .port = 9});
        directory->RegisterGame(KnownGame, "fuzz-relay");
        http.set_keep_alive_timeout(5);
        // Small answers on a kept connection would otherwise wait for the peer's delayed acknowledgement.
        http.set_tcp_nodelay(true);
        regionsHttp.set_keep_alive_timeout(5);
        regionsHttp.set_tcp_nodelay(true);
        client = Listen(http, listener);
        regionsClient = Listen(regionsHttp, regionsListener);
        player = SignIn("fuzz-player");
        moderator = SignIn("fuzz-moderator");
        if (!server::Accounts::SetPermissionLevel(backend->Data(), moderator.id, server::Caller::ModeratorAbove + 1)) {
            throw std::runtime_error("The back end would not make the moderator");
        }
        // The level is read when the session opens.
        moderator = SignIn("fuzz-moderator");
        bystander = SignIn("fuzz-bystander");
        player.level = ShareLevel(player, "The player's level");
        bystander.level = ShareLevel(bystander, "The bystander's level");
        others = OthersData();
    }

    ~LiveBackend() {
        http.stop();
        regionsHttp.stop();
        listener.join();
        regionsListener.join();
        regions.reset();
        directory.reset();
        backend.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    /// The region service's questions go to its own port, as in a real deployment; the rest to the back end's.
    httplib::Result Post(const Sender& sender, const std::string& path, const std::string& body) {
        const std::string& token = sender.moderator ? moderator.token : player.token;
        httplib::Client& to = path.starts_with("/health/") || path.starts_with("/relay/") ? *regionsClient : *client;
        const httplib::Headers headers = {{"Authorization", "Bearer " + token}};
        if (httplib::Result answer = to.Post(path, headers, body, sender.contentType)) return answer;
        // A kept connection that the server closes for idling as the request goes out is lost with it; only a request
        // that a new connection does not get answered either is the server's fault.
        to.stop();
        return to.Post(path, headers, body, sender.contentType);
    }

    /// An upload address is made for each upload and good for one, so the sender first asks for one with the upload
    /// data on the body's first line, then posts the rest, a form, to it; an address that it is refused stands for one
    /// that has expired.
    httplib::Result Upload(const Sender& sender, const std::string& body, std::string& address) {
        const size_t cut = std::min(body.find('\n'), body.size());
        const Sender asking{sender.moderator, "application/json"};
        address = "/v1/event";
        httplib::Result given =
            Post(asking, address, R"({"@class":".GetUploadUrlRequest","uploadData":)" + body.substr(0, cut) + "}");
        if (!given || given->status >= 500) return given;
        address = "/v1/upload/" + std::string(64, '0');
        const json answer = json::parse(given->body, nullptr, false);
        if (answer.is_object() && answer.contains("url") && answer["url"].is_string()) {
            const std::string url = answer["url"].get<std::string>();
            if (const size_t at = url.find("/v1/upload/"); at != std::string::npos) address = url.substr(at);
        }
        return Post({sender.moderator, UploadFormType}, address, body.substr(std::min(cut + 1, body.size())));
    }

    /// What the seeds' forms are cut by.
    static constexpr const char* UploadFormType = "multipart/form-data; boundary=fuzz";

    /// A moderator may ban either of them, which would leave every later input refused at the door.
    void LiftBans() {
        server::Database::Transaction sql(backend->Data());
        *sql << "DELETE FROM bans";
        sql.Commit();
    }

    /// What the player may not change: the other two users' accounts, and whom a ban holds.
    std::string OthersData() {
        server::Database::Transaction sql(backend->Data());
        std::string users, bans;
        *sql << "SELECT coalesce(group_concat(id || ':' || display_name || ':' || permission_level || ':' || "
                "coalesce(next_login_permission, '-') || ':' || coalesce(frozen_lobby_code, '-'), ';'), '') FROM "
                "(SELECT * FROM users WHERE id IN (:m, :b) ORDER BY id)",
            soci::use(moderator.id), soci::use(bystander.id), soci::into(users);
        *sql << "SELECT coalesce(group_concat(user_id, ';'), '') FROM (SELECT user_id FROM bans ORDER BY user_id)",
            soci::into(bans);
        // Plays, votes and a first picture are anyone's to add to a level; what it is and whether it is shown are not.
        std::string levels;
        *sql << "SELECT coalesce(group_concat(code || ':' || name || ':' || file_hash || ':' || upload_id || ':' || "
                "published || ':' || level_type || ':' || approval_status || ':' || deleted, ';'), '') FROM (SELECT * "
                "FROM levels WHERE author_id = :b ORDER BY code)",
            soci::use(bystander.id), soci::into(levels);
        return users + "\n" + bans + "\n" + levels;
    }

    struct User {
        std::string id;
        std::string token;
        std::string level;  ///< The code of the level that it shared.
    };
    User player, moderator, bystander;
    /// The others' data as the last of the moderator's inputs left it.
    std::string others;

private:
    User SignIn(const std::string& externalId) {
        const json signIn = {{"authenticationType", "Anonymous"}, {"externalId", externalId}};
        const httplib::Result answer = client->Post("/v1/authenticate", signIn.dump(), "application/json");
        if (!answer || answer->status != 200)
            throw std::runtime_error("The back end would not sign " + externalId + " in");
        const json data = json::parse(answer->body)["data"];
        return {data["userId"].get<std::string>(), data["sessionId"].get<std::string>()};
    }

    static std::unique_ptr<httplib::Client> Listen(httplib::Server& server, std::thread& thread) {
        const int port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([&server] { server.listen_after_bind(); });
        auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
        client->set_keep_alive(true);
        client->set_tcp_nodelay(true);
        return client;
    }

    std::string ShareLevel(const User& user, const std::string& name) {
        const std::string bytes = "the level " + name;
        const std::string fileName = FileHash(bytes) + "-level";
        const httplib::Headers signedIn = {{"Authorization", "Bearer " + user.token}};
        const httplib::Result stored = client->Post("/v1/files?cloudPath=uploadedLevels&cloudFilename=" + fileName,
                                                    signedIn, bytes, "application/octet-stream");
        if (!stored || stored->status != 200) throw std::runtime_error("The back end would not store a level");
        const std::string upload = json::parse(stored->body)["data"]["fileDetails"]["uploadId"].get<std::string>();
        const json link = {{"cloudPath", "uploadedLevels"}, {"cloudFilename", fileName}};
        const httplib::Result linked = client->Post("/v1/files/link", signedIn, link.dump(), "application/json");
        if (!linked || linked->status != 200) throw std::runtime_error("The back end would not link a level");
        json document = LevelDocument(FileHash(bytes), name, upload);
        document["fileURL"] = json::parse(linked->body)["data"]["appServerUrl"];
        const json request = {{"scriptName", "events/updateLevelDoc"}, {"scriptData", document}};
        const httplib::Result shared = client->Post("/v1/script", signedIn, request.dump(), "application/json");
        if (!shared || shared->status != 200) throw std::runtime_error("The back end would not share a level");
        return json::parse(shared->body)["data"]["response"]["scriptData"]["code"].get<std::string>();
    }

    std::filesystem::path folder;
    server::ServerSettings settings;
    server::RegionSettings region;
    server::RegionServiceSettings regionSettings;
    std::unique_ptr<server::Backend> backend;
    std::unique_ptr<server::RelayDirectory> directory;
    std::unique_ptr<server::RegionService> regions;
    httplib::Server http, regionsHttp;
    std::thread listener, regionsListener;
    std::unique_ptr<httplib::Client> client, regionsClient;
};

/// The route of an input that asks for an upload address and then posts a form to it.
constexpr std::string_view UploadRoute = "/v1/upload";

bool IsPlainPath(std::string_view path) {
    return path.starts_with('/') && std::ranges::all_of(path, [](char c) { return c > ' ' && c < 0x7f; });
}

/// Seeds name the users and their levels by these words, since their ids and codes are made when the run starts.
std::string WithUsers(std::string body, const LiveBackend& live) {
    for (const auto& [word, id] : {std::pair{std::string_view("$player"), &live.player.id},
                                   {std::string_view("$moderator"), &live.moderator.id},
                                   {std::string_view("$code"), &live.player.level},
                                   {std::string_view("$theirs"), &live.bystander.level}}) {
        for (size_t at = body.find(word); at != std::string::npos; at = body.find(word, at + id->size())) {
            body.replace(at, word.size(), *id);
        }
    }
    return body;
}

/// Who sends it in the first byte, a route on the rest of the first line, the body after it. The server must answer
/// every body, and never with a failure of its own: a 500 means that a client's bytes reached code that did not expect
/// them.
void FuzzOne(const uint8_t* data, size_t size) {
    static LiveBackend live;
    if (size == 0) return;
    const Sender sender = SenderOf(data[0]);
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t end = input.find('\n');
    std::string path(input.substr(0, end));
    const std::string body =
        WithUsers(std::string(end == std::string_view::npos ? std::string_view() : input.substr(end + 1)), live);
    if (!IsPlainPath(path)) path = "/v1/script";
    const httplib::Result answer =
        path == UploadRoute ? live.Upload(sender, body, path) : live.Post(sender, path, body);
    // A sign-in makes users, and whoever knows an anonymous id is that user.
    if (sender.moderator || path.starts_with("/v1/authenticate")) {
        if (sender.moderator) live.LiftBans();
        live.others = live.OthersData();
    } else if (const std::string now = live.OthersData(); now != live.others) {
        Finding(fmt::format("The player's request to {} changed another user's data:\n{}\nfrom\n{}\nto\n{}\n", path,
                            body, live.others, now));
    }
    if (!answer) Finding(fmt::format("The server gave no answer to a request to {}:\n{}\n", path, body));
    if (answer->status >= 500) {
        Finding(fmt::format("The server failed at a request to {} as {}:\n{}\nIt answered {}: {}\n", path,
                            sender.moderator ? "the moderator" : "the player", body, answer->status, answer->body));
    }
}

/// The region service's questions in their binary form, which a text file would not hold well.
std::vector<Input> RegionQuestions() {
    Relay::GetGameServerRequest game;
    game.set_gameid(KnownGame);
    std::vector<Input> questions;
    // 'R' is the player's session and the binary content type.
    for (const auto& [path, body] : {std::pair{"/relay/get-game-server", game.SerializeAsString()},
                                     {"/relay/get-next-available", std::string()},
                                     {"/health/ping", std::string()},
                                     {"/health/get-ip", std::string()}}) {
        const std::string text = fmt::format("R{}\n{}", path, body);
        questions.emplace_back(text.begin(), text.end());
    }
    return questions;
}

/// A level's file and a picture for it, each in the form that the game posts to its upload address, with the upload
/// data that asked for the address; the level's hash is that of the bytes in its form.
std::vector<Input> UploadSeeds() {
    const auto form = [](const std::string& fileName, const std::string& type, const std::string& bytes) {
        return fmt::format(
            "--fuzz\r\nContent-Disposition: form-data; name=\"file\"; filename=\"{}\"\r\n"
            "Content-Type: {}\r\n\r\n{}\r\n--fuzz--\r\n",
            fileName, type, bytes);
    };
    const std::string level = "the level that the fuzzer uploads";
    json document = LevelDocument(FileHash(level), "Uploaded", "");
    document.erase("uploadId");
    const std::string picture = "\x89PNG\r\n\x1a\n";
    std::vector<Input> seeds;
    for (const std::string& text :
         {fmt::format("P{}\n{}\n{}", UploadRoute, document.dump(), form("level", "application/octet-stream", level)),
          fmt::format("P{}\n{}\n{}", UploadRoute, R"({"uploadType":"thumbnail","code":"$code"})",
                      form("thumbnail.png", "image/png", picture))}) {
        seeds.emplace_back(text.begin(), text.end());
    }
    return seeds;
}

/// Each event key as the two forms of a request name it.
std::vector<std::string> EventTokens() {
    std::vector<std::string> tokens;
    for (const std::string& key : server::EventKeys()) {
        tokens.push_back(fmt::format("\"events/{}\"", key));
        tokens.push_back(fmt::format("\"eventKey\":\"{}\"", key));
    }
    return tokens;
}

RegisterTarget target{{
    .name = "server_requests",
    .run = FuzzOne,
    .seeds = {"tests/fuzz/corpus/server_requests"},
    .moreSeeds =
        [](const std::vector<Input>&) {
            std::vector<Input> seeds = RegionQuestions();
            std::ranges::move(UploadSeeds(), std::back_inserter(seeds));
            return seeds;
        },
    .tokens = {"\"scriptName\":\"events/",
               "\"scriptData\":{",
               "\"@class\":\".LogEventRequest\"",
               "\"eventKey\":\"",
               "\"code\":\"",
               "\"playerIds\":[",
               "\"matchID\":\"",
               "\"lobbyCode\":\"",
               "\"gameId\":\"",
               "\"$player\"",
               "\"$moderator\"",
               "\"$code\"",
               "\"$theirs\"",
               "null",
               "true",
               "[]",
               "{}",
               "-1",
               "1e308",
               "9223372036854775808",
               "\"\\u0000\"",
               "/v1/script\n",
               "/v1/event\n",
               "/health/ping\n",
               "/health/get-ip\n",
               "/relay/get-next-available\n",
               "/relay/get-game-server\n",
               "/v1/upload\n",
               "\r\n--fuzz\r\n",
               "Content-Disposition: form-data; name=\"file\"; filename=\""},
    .moreTokens = EventTokens,
    .maxSize = 16 * 1024,
}};

}  // namespace
}  // namespace brambleton::fuzz
