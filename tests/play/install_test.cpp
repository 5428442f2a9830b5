#include <gmock/gmock.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>

#include <thread>

#include "engine/system/files/files.h"
#include "engine/system/os/build_info.h"
#include "engine/system/text/strings.h"
#include "server/backend_process.h"
#include "support/temporary_folder.h"

namespace brambleton {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr std::string_view TitleShown = "Scene change: MainMenu";

/// The lines of the server's output that tell of a fault: its errors, and the line with which it gives up at start.
std::vector<std::string> ServerFaults(std::string_view log) {
    std::vector<std::string> faults;
    for (std::string_view line : Split(log, '\n')) {
        if (line.starts_with("The server stopped: ") || line.find("] [error] ") != line.npos ||
            line.find("] [critical] ") != line.npos)
            faults.emplace_back(line);
    }
    return faults;
}

int StatusOf(int port, const char* path) {
    httplib::Client client("127.0.0.1", port);
    const httplib::Result answer = client.Get(path);
    return answer ? answer->status : 0;
}

/// A started program, ended when this goes.
class Started {
public:
    Started(const std::vector<std::string>& arguments, fs::path log) : log(std::move(log)) {
        process = Spawn(arguments, this->log);
    }
    ~Started() { Stop(); }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    /// Asks it to stop, and ends it if it has not within a few seconds.
    void Stop() {
        if (HasEnded()) return;
        kill(process, SIGTERM);
        for (int tries = 0; tries < 100 && !HasEnded(); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!ended) {
            kill(process, SIGKILL);
            waitpid(process, nullptr, 0);
            ended = true;
        }
    }

    bool HasEnded() {
        ended = ended || waitpid(process, nullptr, WNOHANG) == process;
        return ended;
    }
    std::string Log() const { return Files::ReadText(log); }

    /// Waits up to so long for one of the texts to show in the program's output, and gives that output.
    std::string AwaitAnyOf(std::initializer_list<std::string_view> texts, int seconds = 60) {
        for (int tries = 0; tries < seconds * 10 && !HasEnded(); ++tries) {
            const std::string log = Log();
            if (std::ranges::any_of(texts, [&](std::string_view text) { return log.find(text) != std::string::npos; }))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return Log();
    }

private:
    fs::path log;
    pid_t process = -1;
    bool ended = false;
};

/// The game or the server as `cmake --install` lays it out under a prefix of the test's own, run from there.
class InstallTest : public testing::Test {
protected:
    void Install(std::string_view component) {
        const fs::path log = work.Path() / "install.log";
        const std::string command =
            fmt::format("cmake --install '{}' --prefix '{}' --component {} >'{}' 2>&1",
                        BuildInfo::BuildFolder().string(), prefix.Path().string(), component, log.string());
        ASSERT_EQ(std::system(command.c_str()), 0) << Files::ReadText(log);
    }

    /// The game started headless, from a folder that is neither the checkout nor the prefix.
    std::unique_ptr<Started> StartGame(std::string_view name) {
        return std::make_unique<Started>(
            std::vector<std::string>{"/usr/bin/env", "-C", work.Path().string(), "SDL_VIDEODRIVER=offscreen",
                                     "SDL_AUDIODRIVER=dummy", (prefix.Path() / "bin/brambleton").string(), "--data-dir",
                                     (work.Path() / name).string()},
            work.Path() / fmt::format("{}.log", name));
    }

    fs::path Installed(std::string_view path) const { return prefix.Path() / path; }

    TemporaryFolder prefix, work;
};

TEST_F(InstallTest, InstalledGameShowsTheTitleFromItsOwnDataAlone) {
    Install("game");
    for (const char* file :
         {"bin/brambleton", "share/brambleton/assets/scenes/MainMenu.xml", "share/brambleton/music/title.mid",
          "share/brambleton/music/title.voices", "share/applications/brambleton.desktop",
          "share/icons/hicolor/256x256/apps/brambleton.png"}) {
        EXPECT_TRUE(fs::is_regular_file(Installed(file))) << file;
    }
    EXPECT_FALSE(fs::exists(Installed("bin/brambleton-server"))) << "the server is a package of its own";
    EXPECT_THAT(Files::ReadText(Installed("share/applications/brambleton.desktop")),
                AllOf(HasSubstr("Exec=brambleton\n"), HasSubstr("Icon=brambleton\n")));

    {
        const std::unique_ptr<Started> game = StartGame("first");
        EXPECT_THAT(game->AwaitAnyOf({TitleShown, " error "}), HasSubstr(TitleShown));
        const std::string afterTitle = game->AwaitAnyOf({" error ", "cannot be played"}, 3);
        EXPECT_THAT(afterTitle, Not(HasSubstr(" error ")));
        EXPECT_THAT(afterTitle, Not(HasSubstr("cannot be played"))) << "its tunes are installed beside the assets";
    }

    // Were it to read the checkout or the build folder that made it, it would still find these there.
    struct Case {
        const char* removed;
        const char* missed;
    };
    for (const Case& c :
         {Case{"share/brambleton/music/title.mid", "The tune title cannot be played"},
          Case{"share/brambleton/assets/scenes/MainMenu.xml", "there is no asset scenes/MainMenu.xml"}}) {
        fs::remove(Installed(c.removed));
        EXPECT_THAT(StartGame(fs::path(c.removed).filename().string())->AwaitAnyOf({c.missed}), HasSubstr(c.missed));
    }
}

TEST_F(InstallTest, InstalledServerRunsAsItsUnitSaysAndAnswersItsHealthCheck) {
    Install("server");
    const std::string unit = Files::ReadText(Installed("lib/systemd/system/brambleton-server.service"));
    std::string command;
    for (std::string_view line : Split(unit, '\n')) {
        if (line.starts_with("ExecStart=")) command = line.substr(std::string_view("ExecStart=").size());
    }
    const std::string program = Installed("bin/brambleton-server").string();
    ASSERT_THAT(command, testing::StartsWith(program + " "));
    ASSERT_THAT(command, HasSubstr("--data-dir /var/lib/brambleton-server"));
    EXPECT_THAT(unit, HasSubstr("StateDirectory=brambleton-server\n"));
    EXPECT_THAT(unit, HasSubstr("User=brambleton-server\n"));

    // The unit's own command line, with the data folder and the ports of the test's own.
    const fs::path data = work.Path() / "data";
    std::vector<std::string> arguments;
    for (std::string_view word : Split(command, ' ')) {
        if (word == "$BRAMBLETON_SERVER_OPTIONS") continue;
        arguments.emplace_back(word == "/var/lib/brambleton-server" ? data.string() : std::string(word));
    }
    for (int attempt = 0;; ++attempt) {
        const int port = FreePort(), regionsPort = FreePort(), relayPort = FreePort();
        std::vector<std::string> ported = arguments;
        ported.insert(ported.end(), {"--port", std::to_string(port), "--regions-port", std::to_string(regionsPort),
                                     "--relay-port", std::to_string(relayPort)});
        Started server(ported, work.Path() / fmt::format("server{}.log", attempt));
        int health = 0;
        // Another test's server may hold a port first and answer there; this one's are its own once it says so.
        for (int tries = 0; tries < 200 && !server.HasEnded() && health != 200; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (server.Log().find("Region service of ") != std::string::npos) health = StatusOf(port, "/health");
        }
        if (health != 200 && attempt < 4 && PortWasTaken(server.Log())) continue;
        ASSERT_EQ(health, 200) << server.Log();
        EXPECT_EQ(StatusOf(regionsPort, "/health/check"), 200) << "the region service runs beside the back end";
        EXPECT_TRUE(fs::exists(data / "backend.sqlite")) << "on SQLite, in the data folder that the unit names";
        EXPECT_TRUE(fs::exists(data / "side-channel.key")) << "the relay keeps its key in the data folder";
        server.Stop();
        const std::string log = server.Log();
        EXPECT_THAT(ServerFaults(log), IsEmpty()) << log;
        EXPECT_THAT(log, HasSubstr("] [info] Stopped")) << "it stops cleanly when asked, as systemd asks it";
        break;
    }

    // The faults above are seen: a data folder that cannot be made stops the server at its start.
    std::vector<std::string> unplaced = arguments;
    std::ranges::replace(unplaced, data.string(), (data / "backend.sqlite" / "data").string());
    Started stopped(unplaced, work.Path() / "stopped.log");
    for (int tries = 0; tries < 100 && !stopped.HasEnded(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_THAT(ServerFaults(stopped.Log()), Not(IsEmpty())) << stopped.Log();
}

}  // namespace
}  // namespace brambleton
