/*
 * Drives the relay service client against a real HTTP server in the test process and checks both
 * what was sent and how each answer was taken. A test first calls Answer, which installs the reply
 * and points the client at the test server, then runs one or more service routines and looks at
 * their Outcome. The server's handler works on the server's own threads, so the list of seen
 * requests and the current reply are shared under one mutex. Retry waits are checked on the game
 * clock, not on real time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "game/core/rules/settings/game_settings.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/server_connection_data.h"
#include "game/online/relay/messages/health.pb.h"
#include "game/online/relay/messages/relay.pb.h"
#include "game/online/relay/service/brt_online_connector.h"
#include "game/online/relay/service/service.h"
#include "service_test_support.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

/// What the test server saw of each request.
struct Seen {
    std::string path;
    std::string body;
    std::string contentType;
    bool hasBody = false;
};

// A fixture that records each POST before answering it. Setting a reply and selecting the test
// region go together in Answer, so a test that wants another region, or none, must change it after
// that call.
class ServiceClientTest : public ServiceTest {
protected:
    ServiceClientTest() {
        server.server.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::function<void(httplib::Response&)> answer;
            {
                // The lock covers only the record and the copy of the reply function. The reply
                // itself runs after it is released, because a reply may hold its request back for
                // a long time, and Requests or another Answer would otherwise wait for it.
                std::lock_guard guard(lock);
                // A request without a body may leave the length out or announce 0; both count as
                // no body here.
                const bool hasBody =
                    request.has_header("Content-Length") && request.get_header_value("Content-Length") != "0";
                seen.push_back({request.path, request.body, request.get_header_value("Content-Type"), hasBody});
                answer = current;
            }
            if (answer) answer(response);
        });
    }

    /// From now on every request to the test server is answered by `answer`, and noted.
    void Answer(std::function<void(httplib::Response&)> answer) {
        {
            std::lock_guard guard(lock);
            current = std::move(answer);
        }
        // Selects a newly made region on each call, so changes that a test made to the earlier
        // selected region are gone afterwards.
        UseService(server.Port());
    }

    int Requests() {
        std::lock_guard guard(lock);
        return static_cast<int>(seen.size());
    }

    static BRTServices::Service& Service() { return BRTOnlineConnector::Service(); }

    TestHttpServer server;
    std::mutex lock;
    std::vector<Seen> seen;
    std::function<void(httplib::Response&)> current;
};

TEST_F(ServiceClientTest, EachRequestPostsItsMessageToTheSelectedRegionAsProtobufOrAsJson) {
    Answer([](httplib::Response& response) {
        Relay::GetGameServerResponse answer;
        answer.set_serverip("10.0.0.7");
        answer.set_serverport(40001);
        response.set_content(answer.SerializeAsString(), "application/x-protobuf");
    });
    auto server = std::make_shared<ServerConnectionData>();
    // This local hides the fixture's HTTP server of the same name for the rest of the test. The
    // routine fills it from the answer, and Run returns only when that has happened or the time is
    // up.
    ASSERT_EQ(Run(Service().SendGetServerForGame("ABCD", server)).failure, "");
    EXPECT_EQ(server->ip, "10.0.0.7");
    EXPECT_EQ(server->port, 40001);
    ASSERT_EQ(Run(Service().SendGetNextAvailableServer(server)).failure, "");

    // Changes only how requests are written. The test server goes on answering in protobuf, and
    // both calls must still succeed, since the answer is read by its own content type.
    Service().Settings().consumesJson = true;
    ASSERT_EQ(Run(Service().SendGetServerForGame("WXYZ", server)).failure, "");
    ASSERT_EQ(Run(Service().SendGetNextAvailableServer(server)).failure, "");

    // The calls ran one after another, so the order is fixed: entries 0 and 1 were sent as
    // protobuf, 2 and 3 as JSON.
    ASSERT_EQ(seen.size(), 4u);
    Relay::GetGameServerRequest sent;
    ASSERT_TRUE(sent.ParseFromString(seen[0].body));
    EXPECT_EQ(sent.gameid(), "ABCD");
    EXPECT_EQ(seen[0].path, "/relay/get-game-server");
    EXPECT_EQ(seen[0].contentType, "application/x-protobuf");
    // A message with nothing set has no bytes, so it goes without a body, but still names its type.
    EXPECT_EQ(seen[1].path, "/relay/get-next-available");
    EXPECT_FALSE(seen[1].hasBody);
    EXPECT_EQ(seen[1].contentType, "application/x-protobuf");
    // Compared as text, so the spaces inside the braces and the spelling of the field name count
    // too.
    EXPECT_EQ(seen[2].body, "{ \"gameId\": \"WXYZ\" }");
    EXPECT_EQ(seen[2].contentType, "application/json");
    // In JSON an empty message is three characters, which are sent.
    EXPECT_EQ(seen[3].body, "{ }");
}

TEST_F(ServiceClientTest, TheAnswersOwnContentTypeDecidesHowItIsRead) {
    struct Case {
        const char* name;
        std::string type;
        std::string body;
        std::string ip;  ///< Empty where the call fails.
        const char* logged = nullptr;
    };
    Relay::GetIpResponse binary;
    binary.set_ip("203.0.113.9");
    // The plain text body would be a sound address, so only its type can make it fail. The unknown
    // field spoils the whole answer: the address beside it is sound as well, yet none may be left
    // in the message.
    const Case cases[] = {
        {"json with a charset", "application/json; charset=utf-8", R"({"ip": "198.51.100.4"})", "198.51.100.4"},
        {"binary", "application/x-protobuf", binary.SerializeAsString(), "203.0.113.9"},
        {"empty binary", "application/x-protobuf", "", "", "Received empty byte array as a response."},
        {"another type", "text/plain", "198.51.100.4", "", "Unsupported content type received text/plain"},
        {"a field it does not know", "application/json", R"({"ip": "1.2.3.4", "colour": "red"})", ""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Answer([&](httplib::Response& response) { response.set_content(testCase.body, testCase.type); });
        std::optional<ExpectedLog> logged;
        // The expectation is made before the call and lives until the end of this round, so it
        // covers just this case.
        if (testCase.logged) logged.emplace(testCase.logged);
        auto answer = std::make_shared<Relay::GetIpResponse>();
        const Outcome outcome = Run(Service().SendGetIpRequest(answer));
        // An expected address stands for success and an empty one for failure, so both sides must
        // be empty or filled in opposition.
        EXPECT_EQ(outcome.failure.empty(), !testCase.ip.empty()) << outcome.failure;
        EXPECT_EQ(answer->ip(), testCase.ip);
        // These answers carry the default status 200. One that cannot be read is an ordinary
        // failure and must not be reported as an error code of the service.
        EXPECT_FALSE(outcome.serviceError);
    }
}

TEST_F(ServiceClientTest, AnErrorOfTheServiceEndsTheCallAtOnceAndOtherStatusesAreTriedThreeTimesWithWaits) {
    struct Case {
        const char* name;
        int status;
        std::string type;
        std::string body;
        int requests;
        double seconds;  ///< Of game time, from the first request to the failure.
        int errorCode;
        std::vector<const char*> logged;
    };
    // 404 and 500 end the call after one request, whether or not the body can be read; 501 and 302
    // lead to three. A body that is no service error gives code 0. The 16 s fit waits of 1 s and 5
    // s between the attempts, as in the next test, and about 10 s more after the third before the
    // failure is reported.
    const Case cases[] = {
        {"a service error in JSON",
         404,
         "application/json",
         R"({"errorCode": 7, "path": "/relay/get-game-server"})",
         1,
         0,
         7,
         {"Received error from server. Status code 404, error : 7 Service : [ Service = ServerId : "}},
        {"a page that is not an error of ours",
         404,
         "text/html",
         "<html>gone</html>",
         1,
         0,
         0,
         {"Unsupported content type received text/html", "Unable to parse error from server. Status code 404",
          "failed. Response code = 404"}},
        {"500 is final",
         500,
         "application/x-protobuf",
         "",
         1,
         0,
         0,
         {"Received empty byte array as a response.", "Unable to parse error from server. Status code 500",
          "failed. Response code = 500"}},
        {"501 is tried again", 501, "text/plain", "", 3, 16, 0, {"failed. Response code = 501"}},
        {"a redirect is tried again", 302, "text/plain", "", 3, 16, 0, {"failed. Response code = 302"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The request count is checked for each case, so the requests of the case before must go
        // first.
        seen.clear();
        Answer([&](httplib::Response& response) {
            response.status = testCase.status;
            response.set_content(testCase.body, testCase.type.c_str());
        });
        // One case can expect several lines from a single call, so all its expectations are held
        // together until the round ends.
        std::vector<std::unique_ptr<ExpectedLog>> logged;
        for (const char* line : testCase.logged) logged.push_back(std::make_unique<ExpectedLog>(line));
        // Taken from the same game clock as endedAt, so that the two can be subtracted.
        const double start = Time::ExactNow();
        const Outcome outcome = Run(Service().SendGetServerForGame("ABCD", std::make_shared<ServerConnectionData>()));
        // Asserted, not just expected, because the next line dereferences the optional.
        ASSERT_TRUE(outcome.serviceError) << outcome.failure;
        EXPECT_EQ(*outcome.serviceError, testCase.errorCode);
        EXPECT_EQ(outcome.failure, "Error code = " + std::to_string(testCase.errorCode));
        EXPECT_EQ(Requests(), testCase.requests);
        // The margin allows for frames and travel, yet stays under the first wait of 1 s: a call
        // that should end at once but waited would be caught.
        EXPECT_NEAR(outcome.endedAt - start, testCase.seconds, 0.6);
    }
}

TEST_F(ServiceClientTest, NoAnswerIsTriedAgainAfterEachWaitAndAServerThatComesUpMeanwhileIsHeard) {
    // Nothing listens at first: each attempt gets no answer at all.
    const int port = server.Port();
    server.server.stop();
    // Called directly and not through Answer, since there is no server to give a reply.
    UseService(port);
    ExpectedLog failed("failed. Response code = 0");
    auto address = std::make_shared<Relay::GetIpResponse>();
    // Started and not run to its end, because the test has to bring up a server while the routine
    // is between attempts.
    std::shared_ptr<Outcome> outcome = Start(Service().SendGetIpRequest(address));
    // A logged code of 0 means that no response came. After the second such line the routine is in
    // its wait of 5 s on the game clock, which leaves time to open the port before the third
    // attempt.
    ASSERT_TRUE(WaitForBackground([&] { return failed.Count() == 2; }));
    EXPECT_FALSE(outcome->done);

    // The third attempt, after the waits of 1 s and 5 s, finds a server.
    httplib::Server late;
    late.set_keep_alive_max_count(1);
    late.Post("/health/get-ip", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"ip": "192.0.2.1"})", "application/json");
    });
    // Bound on this thread before serving starts, so that a port that cannot be taken again ends
    // the test here and not as an unexplained failed attempt.
    ASSERT_TRUE(late.bind_to_port("127.0.0.1", port));
    std::thread serving([&] { late.listen_after_bind(); });
    ASSERT_TRUE(WaitForBackground([&] { return outcome->done; }));
    // The serving thread returns from listening only once the server is stopped, so the join has
    // to come second.
    late.stop();
    serving.join();
    EXPECT_EQ(outcome->failure, "");
    EXPECT_EQ(address->ip(), "192.0.2.1");
    // Still two: the third attempt was heard and logged no failure.
    EXPECT_EQ(failed.Count(), 2);
}

TEST_F(ServiceClientTest, APingIsTheMeanOfTheMiddleThreeOfFiveRoundTripsToItsOwnRegion) {
    // Each answer is held back while the test runs a known number of frames, so that the round trips on the game
    // clock are known to a frame or two of travel.
    std::atomic<int> arrived = 0, released = 0;
    Answer([&](httplib::Response& response) {
        // Requests are numbered from 1 as they arrive, and number n is let go once released has
        // reached n. Both counters are atomic because the server's thread and the test's thread
        // use them at once.
        const int number = ++arrived;
        // Gives up after 2000 waits of 5 ms, about 10 s of real time, so that a test that ended
        // early does not leave the handler waiting for good.
        for (int waited = 0; released < number && waited < 2000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        response.set_content("", "application/x-protobuf");
    });
    // The selected region is elsewhere: a ping goes to the region that it measures.
    GameSettings::GetInstance().SelectedRegion->queryAddress = "192.0.2.99";
    auto region = std::make_shared<AvailableRegion>();
    region->name = "Measured";
    region->queryAddress = "127.0.0.1";
    ExpectedLog empty("Received empty byte array as a response.");
    ExpectedLog logged("Region Measured ping: ");
    std::shared_ptr<Outcome> outcome = Start(Service().GetServerPing(region));
    // The shortest and longest holds come first and are the two to be dropped, so taking the
    // first, the last or the middle ones by order of arrival would give another mean.
    const int holdFrames[] = {2, 120, 20, 22, 50};
    for (int i = 0; i < 5; ++i) {
        // Waits for exactly the next request before counting frames. This holds only because the
        // client sends one ping at a time, each after the answer to the one before.
        ASSERT_TRUE(WaitForBackground([&] { return arrived == i + 1; }));
        RunFrames(holdFrames[i]);
        released = i + 1;
    }
    ASSERT_TRUE(WaitForBackground([&] { return outcome->done; }));
    EXPECT_EQ(outcome->failure, "");
    // The middle three are 20, 22 and 50 frames and a few of travel: 30.7 frames and a few, where the mean of all
    // would be 42.8 and the middle one 22.
    constexpr double frameMs = 1000.0 / 60;
    // The limits are about 500 and 666 ms. The right mean, (20 + 22 + 50) / 3 = 30.7 frames, is
    // about 511 ms plus travel; the mean of all five, about 713 ms, and the median, about 367 ms,
    // both fall outside.
    EXPECT_GE(region->ping, static_cast<int>(30 * frameMs));
    EXPECT_LE(region->ping, static_cast<int>(40 * frameMs));
    // The empty answer is logged for each ping but does not fail the call, unlike the empty answer
    // to the address request above.
    EXPECT_EQ(empty.Count(), 5);
    for (const Seen& request : seen) EXPECT_EQ(request.path, "/health/ping");
}

TEST_F(ServiceClientTest, ARequestWithABodyFailsBeforeSendingWhileNoRegionIsSelected) {
    // A server that would answer is in place, so a count of 0 shows that nothing was sent, not
    // that nobody listened. It must come before the reset, since it selects a region itself.
    Answer([](httplib::Response& response) { response.set_content("", "application/x-protobuf"); });
    GameSettings::GetInstance().SelectedRegion.reset();
    EXPECT_FALSE(Service().IsReady());
    const Outcome outcome = Run(Service().SendGetNextAvailableServer(std::make_shared<ServerConnectionData>()));
    EXPECT_NE(outcome.failure, "");
    EXPECT_EQ(Requests(), 0);
}

}  // namespace
}  // namespace brambleton
