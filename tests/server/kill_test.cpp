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
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <thread>

#include "server/backend_process.h"

namespace brambleton {
namespace {

/// An upload or a level that the server answered, and so must keep.
struct Kept {
    std::string id;
    std::string bytes;
};

/// The names here hold letters, digits, '-' and the '+' of a file's hash.
std::string PlusEscaped(std::string text) {
    for (size_t at = text.find('+'); at != std::string::npos; at = text.find('+', at)) text.replace(at, 1, "%2B");
    return text;
}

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
        writers.emplace_back([&] {
            for (int level = 0; !stop; ++level) {
                const std::string name = fmt::format("level{}-kill{}", level, kill);
                if (std::optional<std::string> code = Share(name, name + " with its pieces")) {
                    const std::lock_guard lock(keeping);
                    shared.push_back({*code, name + " with its pieces"});
                } else {
                    return;
                }
            }
        });
        // Once the server answers, so that every kill finds it at work, and a slow machine no less.
        const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (const size_t before = Answered(); Answered() == before;) {
            if (std::chrono::steady_clock::now() > patience) break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(Moment(random)));
        backend.Kill();
        stop = true;
        for (std::thread& writer : writers) writer.join();
    }

    size_t Answered() {
        const std::lock_guard lock(keeping);
        return kept.size() + shared.size();
    }

    /// The level's code, once it is shared as the game shares one; none if the server stopped answering first.
    std::optional<std::string> Share(const std::string& name, const std::string& bytes) {
        const std::string fileName = FileHash(bytes) + "-" + name;
        try {
            BackendAnswer upload =
                backend.Post("/v1/files?cloudPath=uploadedLevels&cloudFilename=" + PlusEscaped(fileName), bytes,
                             user.session, "application/octet-stream");
            if (upload.status != 200) return std::nullopt;
            BackendAnswer level = backend.Event(
                user, "updateLevelDoc",
                LevelDocument(FileHash(bytes), name, upload.body["data"]["fileDetails"].value("uploadId", "")));
            if (level.status != 200) return std::nullopt;
            return level.ScriptData().value("code", "");
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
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
        for (size_t index = again ? 0 : checkedLevels; index < shared.size(); ++index) {
            const Kept& level = shared[index];
            const nlohmann::json found = backend.Ok(user, "getleveluploadurl", {{"code", level.id}});
            ASSERT_EQ(found.value("name", ""), level.bytes.substr(0, level.bytes.find(" with"))) << "kill " << kill;
            ASSERT_EQ(backend.Get(found.value("url", "")), level.bytes) << "kill " << kill << ": level " << level.id;
        }
        checkedLevels = shared.size();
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
    std::vector<Kept> shared;  ///< Levels by their codes.
    size_t checkedUploads = 0;
    size_t checkedLevels = 0;
    std::set<std::string> checkedFiles;
};

TEST_P(ServerKills, NoAnsweredUploadOrLevelIsLostAndNoFileOutlivesItsRecord) {
    const int kills = KillCount();
    for (int kill = 1; kill <= kills; ++kill) {
        UploadUntilKilled(kill);
        backend.Start();
        ExpectNothingLostOrLeftOver(kill);
        if (HasFatalFailure()) return;
    }
    ExpectNothingLostOrLeftOver(kills, true);
    EXPECT_GT(kept.size(), static_cast<size_t>(kills)) << "the server was killed before it could answer";
    EXPECT_GT(shared.size(), 0u);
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
