/*
 * Runs the server's relay and region roles as real processes and checks the region service over
 * HTTP: how it answers in protobuf or JSON, which relay it names for a new game or a known lobby,
 * and what it serves as region list and configuration. UdpPeer opens and joins lobbies on a relay,
 * then Ask() puts the question to the service and Read() decodes the answer. A RolesProcess built
 * from another one joins the same deployment, so each service knows of the other's relays. What a
 * relay knows reaches the service with a delay, so most lookups are repeated until a deadline.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <google/protobuf/util/json_util.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

#include "engine/net/transport/loopback.h"
#include "engine/net/transport/relay_protocol.h"
#include "game/online/relay/messages/health.pb.h"
#include "game/online/relay/messages/relay.pb.h"
#include "game/online/relay/messages/service-error.pb.h"
#include "server/relay_roles.h"

namespace brambleton {
namespace {

using nlohmann::json;
namespace Protocol = RelayProtocol;

constexpr const char* Binary = "application/x-protobuf";
constexpr const char* Json = "application/json";

// Decodes by the answer's own content type, not by the type that was asked for, and searches
// within it so that a trailing charset does no harm. A body that fails to parse is reported but
// does not stop the test: the caller gets a message that may hold defaults, such as port 0. The
// JSON parser refuses unknown fields by default, so an unexpected field in an answer counts as a
// failure too.
template <typename Message>
Message Read(const ServiceAnswer& answer) {
    Message message;
    if (answer.type.find(Json) != std::string::npos) {
        EXPECT_TRUE(google::protobuf::util::JsonStringToMessage(answer.body, &message).ok()) << answer.body;
    } else {
        EXPECT_TRUE(message.ParseFromString(answer.body));
    }
    return message;
}

std::string Encoded(const google::protobuf::Message& message) {
    return message.SerializeAsString();
}

class RegionServiceTest : public BackendTest {};

TEST_P(RegionServiceTest, EveryQuestionIsAnsweredInTheFormItWasAsked) {
    RolesProcess roles(GetParam(), {"--region", "north", "--region-name", "North"});
    // The service can name a relay only after one has registered, so get-next-available below
    // depends on this wait.
    roles.WaitForRelay();
    httplib::Client service = roles.Regions();

    // The game sends the questions without fields as bodiless posts, or as "{ }" when it writes JSON.
    for (const char* type : {Binary, Json}) {
        // Within the loop this flag hides the nlohmann type of the same name.
        const bool json = type == std::string(Json);
        SCOPED_TRACE(type);
        const ServiceAnswer ping = Ask(service, "/health/ping", json ? "{ }" : "", type);
        EXPECT_EQ(ping.status, 200);
        // Here the type has to match exactly, with no parameters added, unlike in Read().
        EXPECT_EQ(ping.type, type);
        // A message without fields takes zero bytes in protobuf but still needs its braces in
        // JSON.
        EXPECT_EQ(ping.body, json ? "{}" : "");

        const ServiceAnswer ip = Ask(service, "/health/get-ip", json ? "{ }" : "", type);
        EXPECT_EQ(ip.status, 200);
        EXPECT_EQ(Read<Relay::GetIpResponse>(ip).ip(), "127.0.0.1");

        const ServiceAnswer next = Ask(service, "/relay/get-next-available", json ? "{ }" : "", type);
        ASSERT_EQ(next.status, 200) << next.body;
        const auto relay = Read<Relay::GetNextAvailableServerResponse>(next);
        EXPECT_EQ(relay.serverip(), "127.0.0.1");
        EXPECT_EQ(relay.serverport(), roles.RelayPort());

        Relay::GetGameServerRequest unknown;
        unknown.set_gameid("NOSUCH");
        const ServiceAnswer missing =
            Ask(service, "/relay/get-game-server", json ? R"({ "gameId": "NOSUCH" })" : Encoded(unknown), type);
        EXPECT_EQ(missing.status, 404);
        EXPECT_EQ(missing.type, type);
        // The error travels in the form of the question as well. It repeats the HTTP status in its
        // body and gives the path without the leading slash.
        const auto error = Read<Relay::ServiceError>(missing);
        EXPECT_EQ(error.errorcode(), 404);
        EXPECT_EQ(error.path(), "relay/get-game-server");
    }
}

/// What a request line that does not parse comes back with, on a connection of its own.
std::string AnswerToRawBytes(int port, const std::string& bytes) {
    // A plain socket is used because an HTTP client would build a well-formed request line. If
    // connecting or sending fails, the result is an empty string, which no caller can mistake for
    // an answer.
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(port);
    std::string answer;
    // MSG_NOSIGNAL turns a connection that the peer has closed into an error return; otherwise
    // SIGPIPE could end the whole test program.
    if (connect(connection, AsSocketAddress(address), sizeof address) == 0 &&
        send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size())) {
        std::array<char, 512> buffer{};
        // Reads until the service closes the connection or an error occurs, so an answer in
        // several pieces is joined. It relies on the service closing after a refusal, since
        // nothing here sets a timeout.
        for (ssize_t got; (got = recv(connection, buffer.data(), buffer.size(), 0)) > 0;)
            answer.append(buffer.data(), got);
    }
    close(connection);
    return answer;
}

TEST_P(RegionServiceTest, ARequestLineThatDoesNotParseIsRefusedAndTheServiceStaysUp) {
    RolesProcess roles(GetParam());
    // The first line has no target or version at all; the second has two spaces in a row, which
    // leaves the target empty. After each, a new client checks that the service still answers.
    for (const char* garbage : {"GARBAGE\r\n\r\n", "POST  HTTP/1.1\r\nHost: x\r\n\r\n"}) {
        SCOPED_TRACE(garbage);
        EXPECT_THAT(AnswerToRawBytes(roles.RegionsPort(), garbage), testing::StartsWith("HTTP/1.1 400"));
        httplib::Client service = roles.Regions();
        EXPECT_EQ(Ask(service, "/health/ping", "", Binary).status, 200);
    }
}

TEST_P(RegionServiceTest, ALobbyLeadsToTheRelayThatHostsItUntilItCloses) {
    RolesProcess roles(GetParam());
    roles.WaitForRelay();
    UdpPeer host(roles.RelayPort());
    host.Send(Protocol::WithCode(Protocol::Kind::Host, "BRAM42"));
    // Hosting is the relay's own confirmation. It does not say that the region service knows of
    // the lobby yet, hence the loop below.
    ASSERT_TRUE(host.ReceiveKind(uint8_t(Protocol::Kind::Hosting)));

    Relay::GetGameServerRequest ask;
    ask.set_gameid("BRAM42");
    ServiceAnswer found;
    // Up to 100 tries with 20 ms between them, so about two seconds of waiting plus the time of
    // the requests.
    for (int tries = 0; tries < 100 && found.status != 200; ++tries) {
        found = Ask(roles.Regions(), "/relay/get-game-server", Encoded(ask));
        if (found.status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(found.status, 200);
    EXPECT_EQ(Read<Relay::GetGameServerResponse>(found).serverport(), roles.RelayPort());
    const ServiceAnswer asJson = Ask(roles.Regions(), "/relay/get-game-server", R"({"gameId":"BRAM42"})", Json);
    // Both sides are parsed before they are compared, so spacing and key order do not matter.
    // Doubled braces are how fmt writes a single one.
    EXPECT_EQ(json::parse(asJson.body),
              json::parse(fmt::format(R"({{"serverIp":"127.0.0.1","serverPort":{}}})", roles.RelayPort())));

    // Leaving under the host's number closes the lobby as a whole.
    host.Send(Protocol::WithClient(Protocol::Kind::Leave, Protocol::HostNumber));
    // Starts as the successful answer so that the loop is entered; with a fresh ServiceAnswer it
    // might be skipped without a single question.
    ServiceAnswer gone = found;
    for (int tries = 0; tries < 100 && gone.status == 200; ++tries) {
        gone = Ask(roles.Regions(), "/relay/get-game-server", Encoded(ask));
        if (gone.status == 200) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(gone.status, 404);
}

TEST_P(RegionServiceTest, TheLeastLoadedRelayOfTheRegionIsHandedOut) {
    // Load reaches the service by heartbeat; at 0.1 seconds the change in load shows within the
    // five seconds that the loop below allows.
    RolesProcess first(GetParam(), {"--relay-id", "first", "--relay-heartbeat", "0.1"});
    first.WaitForRelay();
    RolesProcess second(first, {"--relay-id", "second", "--relay-heartbeat", "0.1"});
    RolesProcess elsewhere(first, {"--relay-id", "elsewhere", "--region", "south", "--relay-heartbeat", "0.1"});
    second.WaitForRelay();

    // Two peers on the first relay, one on the second; the relay of the other region is never offered here.
    UdpPeer hostA(first.RelayPort()), clientA(first.RelayPort()), hostB(second.RelayPort());
    // The load becomes two peers on first, one on second and none on elsewhere. A service that
    // ignored regions would therefore hand out elsewhere, and one that ignored load could stay
    // with first.
    hostA.Send(Protocol::WithCode(Protocol::Kind::Host, "AAAA"));
    hostB.Send(Protocol::WithCode(Protocol::Kind::Host, "BBBB"));
    ASSERT_TRUE(hostA.ReceiveKind(uint8_t(Protocol::Kind::Hosting)));
    ASSERT_TRUE(hostB.ReceiveKind(uint8_t(Protocol::Kind::Hosting)));
    clientA.Send(Protocol::WithCode(Protocol::Kind::Join, "AAAA"));
    ASSERT_TRUE(clientA.ReceiveKind(uint8_t(Protocol::Kind::Joined)));

    // Keeps the last port offered, so that a failure prints the relay that was handed out instead.
    int offered = 0;
    for (int tries = 0; tries < 100; ++tries) {
        const ServiceAnswer next = Ask(first.Regions(), "/relay/get-next-available", "");
        offered = Read<Relay::GetNextAvailableServerResponse>(next).serverport();
        if (offered == second.RelayPort()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(offered, second.RelayPort());
    // Asked in the south, the service names the south's own relay, so elsewhere is registered and
    // was left out above because of its region.
    const ServiceAnswer south = Ask(elsewhere.Regions(), "/relay/get-next-available", "");
    EXPECT_EQ(Read<Relay::GetNextAvailableServerResponse>(south).serverport(), elsewhere.RelayPort());
}

TEST_P(RegionServiceTest, ARoomOpenedElsewhereUnderALiveLobbysCodeDoesNotTakeItsJoiners) {
    RolesProcess first(GetParam(), {"--relay-id", "first", "--relay-heartbeat", "0.1"});
    first.WaitForRelay();
    RolesProcess second(first, {"--relay-id", "second", "--relay-heartbeat", "0.1"});
    second.WaitForRelay();
    Relay::GetGameServerRequest ask;
    ask.set_gameid("SEIZE");
    // Gives the port that the service names for the lobby, or 0 for any refusal, which cannot be
    // confused with a real relay port.
    auto port = [&] {
        const ServiceAnswer answer = Ask(first.Regions(), "/relay/get-game-server", Encoded(ask));
        return answer.status == 200 ? Read<Relay::GetGameServerResponse>(answer).serverport() : 0;
    };
    UdpPeer host(first.RelayPort());
    host.Send(Protocol::WithCode(Protocol::Kind::Host, "SEIZE"));
    ASSERT_TRUE(host.ReceiveKind(uint8_t(Protocol::Kind::Hosting)));
    for (int tries = 0; tries < 100 && port() != first.RelayPort(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The first relay's claim has to be in place before the second one opens its room; otherwise
    // the test would not settle whose claim came first.
    ASSERT_EQ(port(), first.RelayPort());

    // Anyone who knows the code can open a room under it on another relay; joiners are still sent to the host's.
    UdpPeer intruder(second.RelayPort());
    intruder.Send(Protocol::WithCode(Protocol::Kind::Host, "SEIZE"));
    // The second relay itself accepts the code, so it is the region service's lookup that has to
    // keep to the first.
    ASSERT_TRUE(intruder.ReceiveKind(uint8_t(Protocol::Kind::Hosting)));
    // 20 checks 50 ms apart cover about a second, or some ten heartbeats of both relays. The
    // ASSERT stands inside the loop because even one answer that points to the other relay is a
    // failure.
    for (int checks = 0; checks < 20; ++checks) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_EQ(port(), first.RelayPort()) << "after " << checks * 50 << " ms";
    }
}

TEST_P(RegionServiceTest, ARelayThatDiesDropsOutWithItsLobbies) {
    // With a heartbeat of 0.2 seconds, ten fit into the expiry of 2, so a live relay is not
    // dropped for being a little late.
    RolesProcess survivor(GetParam(), {"--relay-id", "survivor", "--region-expiry", "2", "--relay-heartbeat", "0.2"});
    survivor.WaitForRelay();
    RolesProcess doomed(survivor, {"--relay-id", "doomed", "--region-expiry", "2", "--relay-heartbeat", "0.2"});
    UdpPeer host(doomed.RelayPort());
    host.Send(Protocol::WithCode(Protocol::Kind::Host, "DOOM"));
    ASSERT_TRUE(host.ReceiveKind(uint8_t(Protocol::Kind::Hosting)));
    Relay::GetGameServerRequest ask;
    ask.set_gameid("DOOM");
    auto status = [&] { return Ask(survivor.Regions(), "/relay/get-game-server", Encoded(ask)).status; };
    for (int tries = 0; tries < 100 && status() != 200; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(status(), 200);

    // A killed process cannot sign off, so its record has to go by expiry alone. Five seconds
    // leave more than twice the expiry of 2.
    doomed.Server().Kill();
    int answer = 200;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (answer == 200 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        answer = status();
    }
    EXPECT_EQ(answer, 404);
    // The dead relay must be gone from the choice for new games too, not just from the lookup of
    // its lobbies.
    const ServiceAnswer next = Ask(survivor.Regions(), "/relay/get-next-available", "");
    EXPECT_EQ(Read<Relay::GetNextAvailableServerResponse>(next).serverport(), survivor.RelayPort());
}

TEST_P(RegionServiceTest, ARelayThatStartsAgainUnderItsIdHoldsNoneOfItsOldLobbies) {
    // The fixed id is the point of this test: the process that starts again registers as the same
    // relay.
    RolesProcess roles(GetParam(), {"--relay-id", "steady"});
    roles.WaitForRelay();
    UdpPeer host(roles.RelayPort());
    host.Send(Protocol::WithCode(Protocol::Kind::Host, "OLD1"));
    ASSERT_TRUE(host.ReceiveKind(uint8_t(Protocol::Kind::Hosting)));
    Relay::GetGameServerRequest ask;
    ask.set_gameid("OLD1");
    auto status = [&] { return Ask(roles.Regions(), "/relay/get-game-server", Encoded(ask)).status; };
    for (int tries = 0; tries < 100 && status() != 200; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(status(), 200);

    roles.Server().Kill();
    roles.Server().Start();
    roles.WaitForRelay();
    // Asked once, without a loop: by the time the restarted relay is ready, its old lobbies must
    // already be gone rather than wait for an expiry.
    EXPECT_EQ(status(), 404);
}

TEST_P(RegionServiceTest, ARelayThatStartsAgainOnItsPortUnderANewIdTakesBackTheLobbyThatItsHostOpensThere) {
    // No relay id is given here, in contrast to the test above. The expiry of 4 seconds is long
    // enough for the restart and the reopened room to fall within it.
    RolesProcess roles(GetParam(), {"--region-expiry", "4", "--relay-heartbeat", "0.5"});
    Relay::GetGameServerRequest ask;
    ask.set_gameid("BACK");
    auto port = [&] {
        const ServiceAnswer answer = Ask(roles.Regions(), "/relay/get-game-server", Encoded(ask));
        return answer.status == 200 ? Read<Relay::GetGameServerResponse>(answer).serverport() : 0;
    };
    auto host = std::make_unique<UdpPeer>(roles.RelayPort());
    host->Send(Protocol::WithCode(Protocol::Kind::Host, "BACK"));
    ASSERT_TRUE(host->ReceiveKind(uint8_t(Protocol::Kind::Hosting)));
    for (int tries = 0; tries < 100 && port() == 0; ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Without this check a lobby that was never recorded would make the rest of the test pass for
    // the wrong reason.
    ASSERT_EQ(port(), roles.RelayPort());

    // The dead relay's record outlives it until the expiry, and the host opens the room again well before that.
    roles.Server().Kill();
    roles.Server().Start();
    roles.WaitForRelay();
    host = std::make_unique<UdpPeer>(roles.RelayPort());
    host->Send(Protocol::WithCode(Protocol::Kind::Host, "BACK"));
    ASSERT_TRUE(host->ReceiveKind(uint8_t(Protocol::Kind::Hosting)));
    // One heartbeat's time for the restarted relay to report the reopened room.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // 25 checks 200 ms apart last five seconds, which with the half second before them reaches
    // past the expiry of 4. The lobby thus has to resolve both while the old record still stands
    // and after it lapses, when clearing it must not take the new room along.
    for (int checks = 0; checks < 25; ++checks) {
        ASSERT_EQ(port(), roles.RelayPort()) << "after " << checks * 200 << " ms";
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

TEST_P(RegionServiceTest, RegionsOnOnePortAnswerOnTheirOwnAddressesAndTheSlowOneIsSlow) {
    // As the game reaches every region on one port, each under its own name; on loopback, each at its own address.
    const std::string port = std::to_string(FreePort());
    RolesProcess near(GetParam(), {"--region", "near", "--regions-port", port});
    RolesProcess far(near,
                     {"--region", "far", "--host", "127.0.0.2", "--regions-port", port, "--regions-test-delay", "150"});
    // Times a whole exchange by the steady clock, which changes to the system time do not affect.
    auto pingMilliseconds = [](const httplib::Client& service) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Ask(service, "/health/ping", "").status, 200);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    const double slow = pingMilliseconds(far.Regions());
    EXPECT_GE(slow, 150);
    // The near region is compared with the far one's measured time, not with a fixed limit that a
    // busy machine might exceed.
    EXPECT_LT(pingMilliseconds(near.Regions()), slow);

    const json list = json::parse(near.Regions().Get("/")->body);
    ASSERT_EQ(list["regions"].size(), 2u) << list;
    // The list is in order of id, so far comes before near although near was started first.
    EXPECT_EQ(list["regions"][0]["queryAddress"], "127.0.0.2");
    EXPECT_EQ(list["regions"][1]["queryAddress"], "127.0.0.1");
    const ServiceAnswer farRelay = Ask(far.Regions(), "/relay/get-next-available", "");
    // The relay is announced under the address its process was started with, so players sent to it
    // reach the far one.
    EXPECT_EQ(Read<Relay::GetNextAvailableServerResponse>(farRelay).serverip(), "127.0.0.2");
}

TEST_P(RegionServiceTest, TheRegionListAndConfigurationAreServedAsBucketFilesAndAsFallback) {
    RolesProcess roles(GetParam(), {"--region", "north", "--region-name", "North", "--region-short-name", "N",
                                    "--region-address", "north.example.org", "--mobile-crossplay"});
    // Asked through the first process, the list must still contain this region, which belongs to
    // the second.
    RolesProcess other(roles, {"--region", "east", "--region-name", "East"});
    httplib::Client service = roles.Regions();

    // The full entry expected for the region, used both for its place in the list and for its
    // file. Comparing whole objects means that a missing or additional key fails.
    const json north = {{"id", "north"},   {"queryAddress", "north.example.org"},
                        {"name", "North"}, {"shortName", "N"},
                        {"nameKey", ""},   {"shortNameKey", ""}};
    const httplib::Result fallback = service.Get("/");
    ASSERT_TRUE(fallback);
    const json list = json::parse(fallback->body);
    ASSERT_EQ(list["regions"].size(), 2u) << list;
    EXPECT_EQ(list["regions"][0]["id"], "east");
    EXPECT_EQ(list["regions"][1], north);

    const httplib::Result listing = service.Get("/region-files/?list-type=2");
    ASSERT_TRUE(listing);
    EXPECT_EQ(listing->status, 200);
    // The search text ends after the second key, so further elements may follow there, but the two
    // keys have to stand next to each other with east first.
    EXPECT_NE(listing->body.find("<Contents><Key>east.json</Key></Contents><Contents><Key>north.json</Key>"),
              std::string::npos)
        << listing->body;
    const httplib::Result file = service.Get("/region-files/north.json");
    ASSERT_TRUE(file);
    EXPECT_EQ(json::parse(file->body), north);
    // A file exists just for a region that is registered; any other name is a plain 404.
    EXPECT_EQ(service.Get("/region-files/west.json")->status, 404);

    // Both paths have to give the same configuration, with the flag that --mobile-crossplay set on
    // the process being asked.
    for (const char* path : {"/configs", "/config-files/config.json"}) {
        const httplib::Result config = service.Get(path);
        ASSERT_TRUE(config) << path;
        EXPECT_EQ(json::parse(config->body), json({{"mobileCrossplayEnabled", true}})) << path;
    }
    EXPECT_EQ(service.Get("/health/check")->status, 200);
}

TEST_P(RegionServiceTest, BadQuestionsGetAServiceErrorAndNothingElse) {
    RolesProcess roles(GetParam());
    httplib::Client service = roles.Regions();
    struct Case {
        const char* path;
        std::string body;
        std::string type;
        int status;
    };
    // In the first case the header announces five bytes but two follow. Its string is split
    // because a hex escape takes every hex digit after it: written in one piece, the A and B would
    // become part of the escape. An empty body is fine for ping but fails here, as a game has to
    // be named. The two long bodies must be refused for their size with 413, not for their content
    // with 400.
    const std::vector<Case> cases = {
        {"/relay/get-game-server",
         "\x0a\x05"
         "AB",
         Binary, 400},                                                    // a truncated field
        {"/relay/get-game-server", R"({"gameId": 7})", Json, 400},        // the wrong type
        {"/relay/get-game-server", R"({"game": "ABCD"})", Json, 400},     // a field that the message lacks
        {"/relay/get-game-server", R"({"gameId": "AB CD"})", Json, 400},  // not a lobby code
        {"/relay/get-game-server", "", Binary, 400},                      // no game at all
        {"/health/ping", "ping", "text/plain", 415},
        {"/health/get-ip", std::string(5000, '\x08'), Binary, 413},
        {"/health/get-ip", std::string(1 << 20, '\x08'), Binary, 413},  // not even read whole
    };
    for (const Case& each : cases) {
        const ServiceAnswer answer = Ask(service, each.path, each.body, each.type);
        // The body is cut to 20 characters so that a failure does not print a megabyte.
        EXPECT_EQ(answer.status, each.status) << each.path << " " << each.body.substr(0, 20);
        // Even a question in plain text must be answered with a service error in one of the two
        // known forms. Any other type is reported as such instead of being passed to Read(), which
        // would take it for protobuf.
        if (answer.type.find(Json) != std::string::npos || answer.type.find(Binary) != std::string::npos) {
            EXPECT_EQ(Read<Relay::ServiceError>(answer).errorcode(), each.status);
        } else {
            ADD_FAILURE() << "No service error for " << each.path << ": " << answer.type;
        }
    }
}

// Runs every test above once for each backend parameter that the macro supplies.
INSTANTIATE_BACKEND_TEST_SUITE(RegionServiceTest);

}  // namespace
}  // namespace brambleton
