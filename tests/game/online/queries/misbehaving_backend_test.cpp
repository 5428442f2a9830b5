#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "../misbehaving_server.h"
#include "backend_query_test.h"
#include "engine/system/files/preferences.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

/// What a server that has gone wrong does with a connection.
enum class Fault { Silent, Garbage, CutOff, Closed, ToAFile, Oversized };

/// What any server may do wrong, and what only a link that an answer gave may lead to.
const std::vector<Fault> serverFaults = {Fault::Silent, Fault::Garbage, Fault::CutOff, Fault::Closed};
const std::vector<Fault> linkFaults = {Fault::Silent, Fault::Garbage, Fault::CutOff,
                                       Fault::Closed, Fault::ToAFile, Fault::Oversized};

const char* FaultName(Fault fault) {
    switch (fault) {
        case Fault::Silent: return "silent";
        case Fault::Garbage: return "garbage";
        case Fault::CutOff: return "cut off";
        case Fault::Closed: return "closed";
        case Fault::ToAFile: return "to a file";
        case Fault::Oversized: return "oversized";
    }
    return "";
}

/// A server whose fault can change between requests, released when it goes.
class FaultyServer {
public:
    explicit FaultyServer(int port = 0) : server([this](int socket, const std::string&) { Misbehave(socket); }, port) {}
    ~FaultyServer() { release = true; }

    std::atomic<Fault> fault = Fault::Silent;
    int Port() const { return server.Port(); }

private:
    void Misbehave(int socket) {
        switch (fault.load()) {
            case Fault::Silent:
                while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                break;
            case Fault::Garbage: MisbehavingServer::Send(socket, "\x01\x02 not http at all\r\n\r\n"); break;
            case Fault::CutOff:
                MisbehavingServer::Send(socket,
                                        "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n{\"status\": 200, \"da");
                break;
            case Fault::Closed: break;
            case Fault::ToAFile:
                MisbehavingServer::Send(
                    socket, "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n");
                break;
            case Fault::Oversized:
                MisbehavingServer::Send(socket, "HTTP/1.1 200 OK\r\nContent-Length: 4000000000\r\n\r\nand so on");
                break;
        }
    }

    std::atomic<bool> release = false;
    MisbehavingServer server;
};

/// The game on the real back end, whose links lead to a faulty server, and which is then replaced by one.
class MisbehavingBackend : public BackendQueryTest {
protected:
    /// Runs the operation once against each fault: it ends with an error, within the time that a wait lasts.
    void ExpectEachFaultEnds(FaultyServer& server, const std::vector<Fault>& faults,
                             const std::function<void(GameSparksQuery&)>& start, const std::string& errorStart) {
        for (Fault fault : faults) {
            server.fault = fault;
            const auto began = std::chrono::steady_clock::now();
            auto query = Run(start);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            EXPECT_TRUE(query->HasError()) << FaultName(fault);
            EXPECT_TRUE(query->Error().starts_with(errorStart) || query->Error().starts_with("Timeout while"))
                << FaultName(fault) << ": " << query->Error();
            // An upload has no wait of its own: the transfer's own time-out of as long ends it.
            EXPECT_LT(seconds, GameSparksQuery::requestTimeOut + 1) << FaultName(fault);
        }
    }
};

TEST_P(MisbehavingBackend, EndsEveryQueryWithItsErrorWithinTenSecondsAndKeepsTheGameRunning) {
    FaultyServer links;
    // Only the links of stored files lead to the faulty server.
    backend->Stop();
    backend = std::make_unique<BackendProcess>(
        GetParam().store, std::vector<std::string>{"--public-url", "http://127.0.0.1:" + std::to_string(links.Port())});
    Preferences::SetText("backendAddress", "http://127.0.0.1:" + std::to_string(backend->Port()));
    SignIn();
    const BackendUser author = backend->SignIn("author", "Hen");
    const std::string code = backend->ShareLevel(author, "Broken Bridge", "packed broken bridge");

    const ExpectedLog uploadFailed("Level has failed to upload", ExpectedLog::Need::Maybe);
    ExpectEachFaultEnds(
        links, linkFaults, [&](GameSparksQuery& query) { query.GetXmlStringFromSnapshotCode(code, false); },
        "Error downloading snapshot from URL: ");

    // The event form posts the bytes to an upload address, which leads there too.
    if (Events()) {
        ExpectEachFaultEnds(
            links, serverFaults,
            [&](GameSparksQuery& query) {
                query.UploadLevelThumbnail(code, Bytes{4, 5, 6});
            },
            "Error uploading file: ");
    }

    // Now the back end itself goes, and a faulty server answers on its port.
    backend->Stop();
    FaultyServer replaced(backend->Port());
    ExpectEachFaultEnds(
        replaced, serverFaults, [&](GameSparksQuery& query) { query.GetChallengeTimes(code, 1, 0, 10); },
        "Error in GetChallengeTimes response: ");
    ExpectEachFaultEnds(
        replaced, serverFaults,
        [&](GameSparksQuery& query) {
            query.UploadLevelThumbnail(code, Bytes{1, 2, 3});
        },
        "");
    RunFrames(5);
    EXPECT_TRUE(Manager().Connected());
}

INSTANTIATE_TEST_SUITE_P(, MisbehavingBackend,
                         testing::Values(QueryBackend{Store::SQLite, "scripts"}, QueryBackend{Store::SQLite, "events"}),
                         QueryBackendName);

}  // namespace
}  // namespace brambleton
