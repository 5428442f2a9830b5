// A hostile client of the region service: each of its questions with a field out of range or in a form that no game
// sends, and the questions of a relay's own asked by someone who is no relay. Each is refused with a service error,
// logged, and leaves the directory of regions, relays and lobbies as it was.

#include <fmt/format.h>
#include <google/protobuf/util/json_util.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/transport/relay_protocol.h"
#include "game/online/relay/messages/game-server.pb.h"
#include "game/online/relay/messages/health.pb.h"
#include "game/online/relay/messages/relay.pb.h"
#include "game/online/relay/messages/service-error.pb.h"
#include "server/relay_roles.h"

namespace brambleton {
namespace {

// Judge looks for these inside the answer's content type, so a type with parameters after it, such
// as a character set, still matches.
constexpr const char* Binary = "application/x-protobuf";
constexpr const char* Json = "application/json";

// The status is expected twice: as the HTTP status, and as the error code within the body. A GET
// has an empty type, and Judge then expects the binary form.
struct Question {
    const char* what;
    const char* method;
    std::string path;
    std::string body;
    std::string type;
    int status;
};

// Serves both the bad ids of the table and the good question that shows the live lobby can still
// be found.
std::string GameQuestion(const std::string& gameId) {
    Relay::GetGameServerRequest ask;
    ask.set_gameid(gameId);
    return ask.SerializeAsString();
}

/// The questions, about the live lobby `live` on the relay `relayId`.
std::vector<Question> Questions(const std::string& live, const std::string& relayId) {
    // Both messages are well formed and name the live lobby, and the second names the relay that
    // really holds it. A service that took such questions would thus have something to change.
    Relay::RegisterGameRequest seize;
    seize.set_gameid(live);
    seize.set_serverid("elsewhere");
    Relay::RemoveGameFromServerRequest drop;
    drop.set_gameid(live);
    drop.set_serverid(relayId);
    // Several ids are the live one with something added. If the service cut the addition off
    // instead of refusing, it would find the lobby and answer 200. In the raw string the zero byte
    // is still an escape, and becomes a byte once the JSON is read.
    return {
        {"no game id", "POST", "/relay/get-game-server", GameQuestion(""), Binary, 400},
        {"a game id too long", "POST", "/relay/get-game-server", GameQuestion(std::string(33, 'A')), Binary, 400},
        {"a game id that climbs", "POST", "/relay/get-game-server", GameQuestion("../" + live), Binary, 400},
        {"a game id beyond ASCII", "POST", "/relay/get-game-server", GameQuestion("\xc3\x84" + live), Binary, 400},
        {"a game id with a statement", "POST", "/relay/get-game-server",
         R"({"gameId": ")" + live + R"('; DELETE FROM relay_games; --"})", Json, 400},
        {"a game id with a zero byte", "POST", "/relay/get-game-server", R"({"gameId": "A\u0000B"})", Json, 400},
        {"a field that the question lacks", "POST", "/relay/get-game-server",
         R"({"gameId": ")" + live + R"(", "serverId": "elsewhere"})", Json, 400},
        {"a field that the binary question lacks", "POST", "/relay/get-next-available", "\x0a\x03\x61\x62\x63", Binary,
         400},
        {"bytes that are no message", "POST", "/relay/get-game-server", "\xff\xff\xff\xff", Binary, 400},
        {"JSON that is no object", "POST", "/health/ping", "[]", Json, 400},
        {"a free relay of another region", "POST", "/relay/get-next-available", R"({"region": "elsewhere"})", Json,
         400},
        {"a body over the limit", "POST", "/health/get-ip", std::string(5000, ' '), Json, 413},
        {"a body far over the limit", "POST", "/health/ping", std::string(9000, 'x'), Binary, 413},
        {"another content type", "POST", "/health/ping", "ping", "text/plain", 415},
        // A relay tells the directory of its rooms through the database, never through a question.
        {"a room taken for another relay", "POST", "/relay/register-game", seize.SerializeAsString(), Binary, 404},
        {"a room of another relay closed", "POST", "/relay/remove-game-from-server", drop.SerializeAsString(), Binary,
         404},
        {"a question asked with GET", "GET", "/relay/get-game-server", "", "", 404},
        {"a listing of another kind", "GET", "/region-files/?list-type=1", "", "", 400},
        {"a region that does not exist", "GET", "/region-files/nowhere.json", "", "", 404},
        {"a region file that climbs", "GET", "/region-files/../config-files/config.json", "", "", 404},
        {"the region list written to", "POST", "/", "{}", Json, 404},
    };
}

/// What the region service answers from, leaving out when each row was last renewed.
std::string Directory(BackendProcess& server) {
    // Sorted by id, so that the same rows give the same text and two readings can be compared as
    // strings.
    return server.Query({
        "SELECT id, query_address, name, short_name, name_key, short_name_key FROM relay_regions ORDER BY id",
        "SELECT id, region_id, address, port, rooms, peers FROM relay_servers ORDER BY id",
        "SELECT game_id, server_id, registered FROM relay_games ORDER BY game_id",
    });
}

// A GET that gets no response gives an empty answer, which Judge faults because it holds no error
// code.
ServiceAnswer Send(httplib::Client client, const Question& question) {
    if (std::string(question.method) == "POST") return Ask(client, question.path, question.body, question.type);
    httplib::Result result = client.Get(question.path);
    if (!result) return {};
    return {result->status, result->get_header_value("Content-Type"), result->body};
}

/// Says what is wrong with how the service took a question; empty if it refused it as it should.
std::string Judge(const ServiceAnswer& answer, const Question& question) {
    // Gathers the faults instead of stopping at the first, so that one failure tells all that is
    // wrong with an answer.
    std::string faults;
    if (answer.status != question.status) faults += fmt::format(" answered {}", answer.status);
    // The refusal must come in the form of the question: JSON for JSON, and binary for the rest,
    // plain text included.
    const bool json = question.type.find(Json) != std::string::npos;
    Relay::ServiceError error;
    // An empty body also parses as a protobuf message, with an error code of 0, so reading it
    // proves little without the comparison of the code and the path below.
    const bool read = json ? google::protobuf::util::JsonStringToMessage(answer.body, &error).ok()
                           : error.ParseFromString(answer.body);
    // The path without its first slash and its query: "/region-files/?list-type=1" gives
    // "region-files/". Without a query, find gives npos, and substr stops at the end of the text.
    const std::string path = question.path.substr(1, question.path.find('?') - 1);
    if (!read || error.errorcode() != question.status || error.path() != path) {
        faults += " with no service error of its status and path: " + answer.body;
    }
    if (answer.type.find(json ? Json : Binary) == std::string::npos) faults += " in the form " + answer.type;
    return faults;
}

class HostileRegionRequests : public BackendTest {};

TEST_P(HostileRegionRequests, EachIsRefusedLoggedAndChangesNothing) {
    RolesProcess roles(GetParam());
    roles.WaitForRelay();
    const std::string live = "LIVE42";
    // Stays in scope to the end of the test, where the lobby has to be found once more.
    UdpPeer host(roles.RelayPort());
    host.Send(RelayProtocol::WithCode(RelayProtocol::Kind::Host, live));
    ASSERT_TRUE(host.ReceiveKind(uint8_t(RelayProtocol::Kind::Hosting)));
    int found = 0;
    // The relay may answer the host before the directory has the room. This waits for it, 20 ms at
    // a time and at most 100 times, since the comparisons below need a directory that already
    // holds the lobby.
    for (int tries = 0; tries < 100 && found != 200; ++tries) {
        found = Ask(roles.Regions(), "/relay/get-game-server", GameQuestion(live)).status;
        if (found != 200) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(found, 200);
    const std::string relays = roles.Server().Query({"SELECT id FROM relay_servers"});
    // Query prints a row a line, so the id is the text before the first line break.
    const std::string relayId = relays.substr(0, relays.find('\n'));
    ASSERT_FALSE(relayId.empty());

    BackendProcess& server = roles.Server();
    for (const Question& question : Questions(live, relayId)) {
        SCOPED_TRACE(question.what);
        // Read anew for each question, so that a change is put down to the question that made it.
        const std::string before = Directory(server);
        // Many questions are logged with the same words, such as a refused POST to
        // /relay/get-game-server with 400. Searching from here keeps the line of an earlier one
        // from passing for this one's.
        const size_t logStart = server.ServerLog().size();
        const std::string fault = Judge(Send(roles.Regions(), question), question);
        EXPECT_TRUE(fault.empty()) << question.what << fault;
        EXPECT_EQ(Directory(server), before) << question.what << " changed the directory";
        // The log line keeps the first slash but not the query, as in "Refused GET /region-files/:
        // 400".
        const std::string logged = fmt::format("Refused {} {}: {}", question.method,
                                               question.path.substr(0, question.path.find('?')), question.status);
        // There is no wait here, so the server has to have logged the refusal by the time its
        // answer arrives.
        EXPECT_NE(server.ServerLog().find(logged, logStart), std::string::npos)
            << question.what << " was not logged as refused: " << server.ServerLog().substr(logStart);
    }

    // A header that names another address does not make the service see the caller as coming from there.
    httplib::Client service = roles.Regions();
    const httplib::Headers claims = {
        {"X-Forwarded-For", "10.1.2.3"}, {"X-Real-IP", "10.1.2.3"}, {"Forwarded", "for=10.1.2.3"}};
    httplib::Result ip = service.Post("/health/get-ip", claims, "", Binary);
    ASSERT_TRUE(ip);
    Relay::GetIpResponse seen;
    ASSERT_TRUE(seen.ParseFromString(ip->body));
    EXPECT_EQ(seen.ip(), "127.0.0.1");
    // After all the refusals the lobby still leads to its relay, so neither the attempt to take
    // the room nor the one to close it had any effect.
    EXPECT_EQ(Ask(service, "/relay/get-game-server", GameQuestion(live)).status, 200);
}

INSTANTIATE_BACKEND_TEST_SUITE(HostileRegionRequests);

}  // namespace
}  // namespace brambleton
