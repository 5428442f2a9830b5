/*
 * Runs the shared HTTP client against servers whose raw answers are scripted by the handlers in
 * the tests, so that broken, late or oversized replies can be produced at will. A test starts a
 * request with Get or Post, and the request moves on as Step is called, mostly through
 * StepUntilDone; the outcome is then read from the request object. The client is one instance for
 * the whole process, so a request that one test leaves running is still there for the next.
 */
#include "game/online/http/http_client.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "misbehaving_server.h"

namespace brambleton {
namespace {

using Clock = std::chrono::steady_clock;

/// Steps the client as frames would, each frame short, until the request is done; gives the seconds it took.
double StepUntilDone(HttpRequest& request, double limitSeconds = 20) {
    // The request must reach its done state through Step alone, since nothing else here drives it.
    // A request that never ends leaves the loop once limitSeconds has passed, still not done, so a
    // caller can't take the return as proof of completion.
    auto start = Clock::now();
    while (!request.IsDone()) {
        auto before = Clock::now();
        HttpClient::Instance().Step();
        // EXPECT and not ASSERT, because the fatal form returns without a value and so doesn't
        // compile in a function that returns double.
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - before).count(), 0.05) << "a step blocked the frame";
        if (std::chrono::duration<double>(Clock::now() - start).count() > limitSeconds) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string Answer(const std::string& status, const std::string& body, const std::string& extra = "") {
    // Content-Length follows the body, so "fine" gives 4. The extra headers are pasted in as they
    // are, so each needs its own \r\n at the end or it would run into the Connection line.
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra +
           "Connection: close\r\n\r\n" + body;
}

bool CurlIsLoaded() {
    // RTLD_NOLOAD gives a handle only if the library is already in the process and never loads it,
    // so asking doesn't change the answer.
    return dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD) != nullptr;
}

// libcurl and the libraries that it brings would lengthen every start of the game, online or not.
TEST(HttpClientTest, LoadsItsLibraryOnlyAtItsFirstRequest) {
    // A process of its own, started afresh, which no earlier request has touched.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child process, server included, and the parent sees only its exit code
    // and its stderr. That is why the findings are printed to stderr, where the expected text is
    // matched, as well as turned into the exit code.
    EXPECT_EXIT(
        {
            const bool loadedBefore = CurlIsLoaded();
            MisbehavingServer server(
                [](int socket, const std::string&) { MisbehavingServer::Send(socket, Answer("200 OK", "fine")); });
            auto request = HttpClient::Instance().Get(server.Url("/"));
            StepUntilDone(*request);
            const bool loadedAfter = CurlIsLoaded();
            std::fprintf(stderr, "loaded before %d, after %d; %d %s\n", loadedBefore, loadedAfter, request->Status(),
                         request->Text().c_str());
            std::exit(!loadedBefore && loadedAfter && request->Text() == "fine" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "loaded before 0, after 1; 200 fine");
    // The flag holds for the whole process, so it is set again for the tests that run later.
    GTEST_FLAG_SET(death_test_style, "fast");
}

TEST(HttpClientTest, ReadsStatusHeadersAndBodyAndKeepsAnErrorStatusAComplete) {
    MisbehavingServer server([](int socket, const std::string& request) {
        // The 404 is sent only if the method, the path and the custom header all arrived, so the
        // status checked below also proves what was sent. The blank after the path keeps a longer
        // path from matching.
        bool posted = request.starts_with("POST /things ") && request.find("X-Token: abc") != std::string::npos;
        MisbehavingServer::Send(
            socket, Answer(posted ? "404 Not Found" : "200 OK", "{\"a\":1}", "content-TYPE: application/json\r\n"));
    });
    auto request = HttpClient::Instance().Post(server.Url("/things"), "{}", "application/json", {{"X-Token", "abc"}});
    StepUntilDone(*request);
    // A 404 that arrives whole is an answer and not a failure: the error stays empty, and the body
    // and headers can be read.
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Status(), 404);
    EXPECT_EQ(request->Text(), "{\"a\":1}");
    EXPECT_EQ(request->Header("Content-Type"), "application/json");
    EXPECT_EQ(request->Header("X-Missing"), std::nullopt);
}

TEST(HttpClientTest, HeaderNamesMatchInAnyCaseAndValuesLoseTheBlanksAroundThem) {
    MisbehavingServer server([](int socket, const std::string&) {
        MisbehavingServer::Send(socket, Answer("200 OK", "",
                                               "X-Padded: \t two  words \t\r\nX-Bare:x\r\nX-Empty:  \r\n"
                                               "X-Twice: first\r\nx-twice: second\r\n"));
    });
    auto request = HttpClient::Instance().Get(server.Url("/"));
    StepUntilDone(*request);
    ASSERT_EQ(request->Error(), "");
    struct Case {
        const char* name;
        std::optional<std::string> value;
    };
    // Blanks inside a value stay, an empty value differs from a missing header, and the later of
    // two equal names wins. The last two rows show that a name must match in full, neither as a
    // prefix nor with a blank after it.
    const Case cases[] = {
        {"X-Padded", "two  words"},
        {"x-padded", "two  words"},
        {"X-PADDED", "two  words"},
        {"X-Bare", "x"},
        {"X-Empty", ""},
        {"X-Twice", "second"},
        {"X-Padde", std::nullopt},
        {"X-Padded ", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(request->Header(c.name), c.value) << c.name;
}

TEST(HttpClientTest, AServerThatMisbehavesGivesAnErrorWithinTheTimeOutAndNeverBlocksAFrame) {
    struct Case {
        const char* name;
        MisbehavingServer::Answer answer;
    };
    // The silent case must stay first: release is set after the first case and never cleared, so a
    // later silent handler would return at once and act like the closed one.
    std::atomic<bool> release = false;
    const Case cases[] = {
        {"silent",
         [&](int, const std::string&) {
             while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(20));
         }},
        {"garbage",
         [](int socket, const std::string&) { MisbehavingServer::Send(socket, "\x01\x02 not http at all\r\n\r\n"); }},
        {"cut off",
         [](int socket, const std::string&) {
             MisbehavingServer::Send(socket, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\nhalf of it");
         }},
        {"closed", [](int, const std::string&) {}},
    };
    for (const Case& testCase : cases) {
        MisbehavingServer server(testCase.answer);
        auto request = HttpClient::Instance().Get(server.Url());
        double seconds = StepUntilDone(*request);
        release = true;
        EXPECT_TRUE(request->IsDone()) << testCase.name;
        EXPECT_NE(request->Error(), "") << testCase.name;
        // The cut off case did send a 200 and part of a body, yet a failed request must show
        // neither.
        EXPECT_EQ(request->Status(), 0) << testCase.name;
        EXPECT_TRUE(request->Body().empty()) << testCase.name;
        EXPECT_LE(seconds, HttpClient::timeoutSeconds + 1) << testCase.name;
    }
}

TEST(HttpClientTest, FetchesOnlyHttpLinksUnderTheSizeCapRedirectsIncluded) {
    MisbehavingServer server([](int socket, const std::string& request) {
        if (request.starts_with("GET /file ")) {
            MisbehavingServer::Send(socket,
                                    "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n");
        } else if (request.starts_with("GET /big ")) {
            MisbehavingServer::Send(socket, Answer("200 OK", std::string(5000, 'x')));
        } else if (request.starts_with("GET /chunked ")) {
            MisbehavingServer::Send(socket, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
            // Each chunk is 3e8 in hexadecimal, 1000 bytes, so ten make 10000. No length is
            // announced, so the cap of 4096 can be applied only by counting what arrives.
            for (int i = 0; i < 10; ++i) MisbehavingServer::Send(socket, "3e8\r\n" + std::string(1000, 'y') + "\r\n");
            MisbehavingServer::Send(socket, "0\r\n\r\n");
        } else if (request.starts_with("GET /moved ")) {
            MisbehavingServer::Send(socket, "HTTP/1.1 301 Moved\r\nLocation: /small\r\nContent-Length: 0\r\n\r\n");
        } else {
            MisbehavingServer::Send(socket, Answer("200 OK", "small"));
        }
    });
    // The first two links name a refused scheme directly; the third starts as a link to the server
    // and reaches one only through its redirect.
    for (const std::string& link :
         {std::string("file:///etc/passwd"), std::string("ftp://127.0.0.1/x"), server.Url("/file")}) {
        auto request = HttpClient::Instance().Get(link);
        StepUntilDone(*request);
        EXPECT_NE(request->Error(), "") << link;
        EXPECT_TRUE(request->Body().empty()) << link;
    }
    for (const char* path : {"/big", "/chunked"}) {
        auto request = HttpClient::Instance().Get(server.Url(path), {}, 4096);
        StepUntilDone(*request);
        EXPECT_EQ(request->Error(), "The answer is larger than 4096 bytes") << path;
    }
    // A redirect as such is allowed: the relative Location leads to /small, which the last branch
    // of the handler answers, and the status is that of the final answer.
    auto moved = HttpClient::Instance().Get(server.Url("/moved"), {}, 4096);
    StepUntilDone(*moved);
    EXPECT_EQ(moved->Error(), "");
    EXPECT_EQ(moved->Status(), 200);
    EXPECT_EQ(moved->Text(), "small");
}

TEST(HttpClientTest, ACancelledRequestEndsAtOnceAndKeepsNothing) {
    // Declared before the server, so it outlives it; the handler reads it by reference.
    std::atomic<bool> release = false;
    MisbehavingServer server([&](int socket, const std::string&) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        MisbehavingServer::Send(socket, Answer("200 OK", "late"));
    });
    auto request = HttpClient::Instance().Get(server.Url());
    HttpClient::Instance().Step();
    request->Cancel();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "cancelled");
    // Set only after the checks above, so the request can't have ended because the answer came.
    release = true;
    for (int i = 0; i < 20; ++i) HttpClient::Instance().Step();
    EXPECT_EQ(request->Text(), "");
    // Counts the requests of the whole shared client, so one left over from an earlier test would
    // fail this too.
    EXPECT_EQ(HttpClient::Instance().Running(), 0);
}

}  // namespace
}  // namespace brambleton
