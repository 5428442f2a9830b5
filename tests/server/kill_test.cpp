#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <regex>
#include <set>
#include <thread>

#include "server/backend_process.h"

namespace brambleton {
namespace {

/// An upload that the server answered, and so must keep.
struct Kept {
    std::string id;
    std::string bytes;
};

/// CI kills each store 20 times; docs/kills.md gives the command for more.
int KillCount() {
    const char* count = std::getenv("BRAMBLETON_SERVER_KILLS");
    return count ? std::atoi(count) : 20;
}

class ServerKills : public BackendTest {
protected:
    /// Uploads from several players at once until the server stops answering.
    void UploadUntilKilled(int kill) {
        std::atomic<bool> stop = false;
        std::vector<std::thread> writers;
        for (int writer = 0; writer < Writers; ++writer) {
            writers.emplace_back([&, writer] {
                std::mt19937 sizes(kill * Writers + writer);
                for (int upload = 0; !stop; ++upload) {
                    const std::string name = fmt::format("k{}-w{}-{}", kill, writer, upload);
                    const std::string bytes = name + std::string(Bytes(sizes), 'x');
                    try {
                        BackendAnswer answer = backend.Post("/v1/files?cloudPath=uploadedLevels&cloudFilename=" + name,
                                                            bytes, user.session, "application/octet-stream");
                        if (answer.status != 200) return;
                        const std::lock_guard lock(keeping);
                        kept.push_back({answer.body["data"]["fileDetails"].value("uploadId", ""), bytes});
                    } catch (const std::runtime_error&) {
                        return;
                    }
                }
            });
        }
        std::this_thread::sleep_for(std::chrono::microseconds(Moment(random)));
        backend.Kill();
        stop = true;
        for (std::thread& writer : writers) writer.join();
    }

    /// Every answered upload is there whole, and every file on disk is an upload on record. What was seen whole at an
    /// earlier kill is only looked at again at the end.
    void ExpectNothingLostOrLeftOver(int kill, bool again = false) {
        for (size_t index = again ? 0 : checkedUploads; index < kept.size(); ++index) {
            const Kept& upload = kept[index];
            int status = 0;
            const std::string bytes = backend.Get("http://server/files/uploadedLevels/" + upload.id, &status);
            ASSERT_EQ(status, 200) << "kill " << kill << ": upload " << upload.id << " was lost";
            ASSERT_EQ(bytes, upload.bytes) << "kill " << kill << ": upload " << upload.id << " is not whole";
        }
        checkedUploads = kept.size();
        const std::regex uploadName("[0-9a-f]{32}");
        for (const auto& file : std::filesystem::directory_iterator(backend.DataFolder() / "files")) {
            const std::string name = file.path().filename().string();
            ASSERT_TRUE(std::regex_match(name, uploadName)) << "kill " << kill << ": " << name << " was left";
            if (!again && !checkedFiles.insert(name).second) continue;
            int status = 0;
            backend.Get("http://server/files/uploadedLevels/" + name, &status);
            ASSERT_EQ(status, 200) << "kill " << kill << ": the file " << name << " has no record";
        }
    }

    static constexpr int Writers = 3;
    BackendProcess backend{GetParam()};
    BackendUser user = backend.SignIn("killed", "Killed");
    std::mt19937 random{29};
    std::uniform_int_distribution<int> Bytes{0, 200'000};
    std::uniform_int_distribution<int> Moment{0, 60'000};  ///< Microseconds.
    std::mutex keeping;
    std::vector<Kept> kept;
    size_t checkedUploads = 0;
    std::set<std::string> checkedFiles;
};

TEST_P(ServerKills, NoAnsweredUploadIsLostAndNoFileOutlivesItsRecord) {
    const int kills = KillCount();
    for (int kill = 1; kill <= kills; ++kill) {
        UploadUntilKilled(kill);
        backend.Start();
        ExpectNothingLostOrLeftOver(kill);
        if (HasFatalFailure()) return;
    }
    ExpectNothingLostOrLeftOver(kills, true);
    EXPECT_GT(kept.size(), static_cast<size_t>(kills)) << "the server was killed before it could answer";
}

/// A process number that nothing has any more.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

std::string ThisHost() {
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    std::string host(name);
    std::replace(host.begin(), host.end(), '-', '_');
    return host;
}

TEST_P(ServerKills, StartFinishesRecordedUploadsAndDropsTheOthersOfEndedProcessesOnly) {
    const std::string recorded = backend.Upload(user, "uploadedLevels", "recorded", "whole level");
    backend.Stop();
    const std::filesystem::path files = backend.DataFolder() / "files";
    const std::string ended = std::to_string(EndedProcess());
    std::filesystem::rename(files / recorded, files / (recorded + ".part-" + ThisHost() + "-" + ended));
    const std::string unrecorded = std::string(32, 'a') + ".part-" + ThisHost() + "-" + ended;
    const std::string running = std::string(32, 'b') + ".part-" + ThisHost() + "-" + std::to_string(getpid());
    const std::string elsewhere = std::string(32, 'c') + ".part-another_machine-" + ended;
    for (const std::string& part : {unrecorded, running, elsewhere}) std::ofstream(files / part) << "half";

    backend.Start();
    EXPECT_EQ(backend.Get("http://server/files/uploadedLevels/" + recorded), "whole level");
    std::set<std::string> left;
    for (const auto& file : std::filesystem::directory_iterator(files)) left.insert(file.path().filename());
    EXPECT_EQ(left, (std::set<std::string>{recorded, running, elsewhere}));
}

INSTANTIATE_BACKEND_TEST_SUITE(ServerKills);

}  // namespace
}  // namespace brambleton
