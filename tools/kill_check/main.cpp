#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game_files.h"

namespace brambleton::kill_check {
namespace {

using Clock = std::chrono::steady_clock;
using Values = std::map<std::string, int>;

/// A run of this program in another role, its standard output read through a pipe, its errors appended to a log.
class Child {
public:
    Child(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        process = fork();
        if (process < 0) throw std::runtime_error("no fork");
        if (process == 0) {
            dup2(ends[1], 1);
            const int errors = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (errors >= 0) dup2(errors, 2);
            std::vector<char*> argv;
            for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(ends[1]);
        output = ends[0];
    }

    ~Child() {
        if (process > 0) Kill();
        close(output);
    }

    /// Reads what has come, for at most that long; false once the child has closed its output.
    bool ReadFor(std::chrono::microseconds wait) {
        pollfd ready{output, POLLIN, 0};
        const int timeout = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
        if (poll(&ready, 1, timeout) <= 0) return true;
        char buffer[4096];
        const ssize_t count = read(output, buffer, sizeof buffer);
        if (count <= 0) return false;
        text.append(buffer, count);
        return true;
    }

    void ReadToEnd() {
        while (ReadFor(std::chrono::seconds(30))) {
        }
    }

    /// The exit status, or minus the signal that ended it.
    int Wait() {
        int status = 0;
        waitpid(process, &status, 0);
        process = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    void Kill() {
        kill(process, SIGKILL);
        Wait();
    }

    const std::string& Text() const { return text; }

private:
    pid_t process = -1;
    int output = -1;
    std::string text;
};

/// The last number said after each word.
Values Parse(const std::string& text, std::set<std::string>* flags = nullptr) {
    Values values;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word;
        int number = 0;
        if (!(words >> word)) continue;
        if (words >> number) {
            values[word] = number;
        } else if (flags) {
            flags->insert(word);
        }
    }
    return values;
}

size_t CountOf(const std::string& text, std::string_view word) {
    size_t count = 0;
    for (size_t at = text.find(word); at != text.npos; at = text.find(word, at + 1)) ++count;
    return count;
}

/// Kills the game again and again while it writes its files, and checks each restart.
class GameKills {
public:
    GameKills(std::filesystem::path program, std::filesystem::path folder, uint32_t seed)
        : program(std::move(program)), folder(std::move(folder)), random(seed) {
        std::filesystem::remove_all(this->folder);
        std::filesystem::create_directories(DataFolder());
        for (const char* kind : Kinds) whole[kind] = 0;
    }

    /// Gives the number of faults found.
    int Run(int kills) {
        for (int kill = 1; kill <= kills; ++kill) {
            KillWhileWriting();
            // Each kind in turn, once it has a backup to fall back on.
            const char* kind = Kinds[(kill / DamageEvery + std::size(Kinds) - 1) % std::size(Kinds)];
            if (kill % DamageEvery == 0 && damage[kind].writes >= 2) Damage(kind);
            Check(kill);
        }
        fmt::print("{} kills, {} faults, {} rounds written, {} restarts read a damaged file from its backup:", kills,
                   faults, nextRound - 1, backupsRead);
        for (const char* kind : Kinds) fmt::print(" {} {}", kind, damage[kind].fromBackup);
        fmt::print("\n");
        return faults;
    }

private:
    static constexpr int DamageEvery = 5;
    static constexpr int LongestWaitMicroseconds = 10'000;
    /// What the writer says just before each of its writes.
    inline static const std::string Steps[] = {"round ", "profile ", "preferences ", "preset ", "snapshot "};

    /// What became of one kind's file.
    struct Damaged {
        size_t writes = 0;
        bool damaged = false;
        bool fresh = false;
        int fromBackup = 0;        ///< Restarts that read it from the backup.
        bool maybeMended = false;  ///< A write that was cut off before it was said to be whole may have replaced it.
    };

    std::filesystem::path DataFolder() const { return folder / "data"; }
    std::filesystem::path Log() const { return folder / "game.log"; }

    void KillWhileWriting() {
        Child writer({program, "write", DataFolder(), "--from", std::to_string(nextRound)}, Log());
        // The boot is not what is being tried: the clock starts once the write chosen to be cut short is next. Each
        // kind comes first as often, however long the others take.
        const std::string& last = Steps[std::uniform_int_distribution<size_t>(0, std::size(Steps) - 1)(random)];
        while (writer.Text().find(last) == std::string::npos) {
            if (!writer.ReadFor(std::chrono::seconds(30))) break;
        }
        const auto deadline =
            Clock::now() + std::chrono::microseconds(std::uniform_int_distribution(0, LongestWaitMicroseconds)(random));
        while (Clock::now() < deadline &&
               writer.ReadFor(std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()))) {
        }
        writer.Kill();
        writer.ReadToEnd();

        const Values said = Parse(writer.Text());
        inFlight = said.contains("round") ? said.at("round") : 0;
        for (const char* kind : Kinds) {
            if (said.contains(kind)) whole[kind] = said.at(kind);
            Damaged& file = damage[kind];
            const size_t saves = CountOf(writer.Text(), std::string(kind) + " ");
            file.writes += saves;
            if (saves > 0) file.damaged = false;
            file.maybeMended = file.damaged && inFlight > 0;
        }
        nextRound = std::max(nextRound, inFlight + 1);
    }

    /// Cuts a file short, as a disk that lost its end would.
    void Damage(const char* kind) {
        const std::filesystem::path file = FileOf(DataFolder(), kind);
        if (file.empty()) return;
        std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
        damage[kind].damaged = true;
        damage[kind].fresh = true;
    }

    void Check(int kill) {
        std::set<std::string> flags;
        Child loader({program, "report", DataFolder()}, Log());
        loader.ReadToEnd();
        const int status = loader.Wait();
        const Values loaded = Parse(loader.Text(), &flags);
        if (status != 0) Fault(kill, fmt::format("the restart ended with {}", status));

        for (const char* kind : Kinds) {
            Damaged& file = damage[kind];
            const bool fromBackup = flags.contains(fmt::format("backup-{}", kind));
            const int value = loaded.contains(kind) ? loaded.at(kind) : -1;
            if (file.maybeMended && !fromBackup && value == inFlight) file.damaged = false;
            // A file damaged at an earlier kill and not written since must give what it gave then.
            const bool kept = file.damaged && !file.fresh;
            file.fresh = false;
            if (file.damaged) {
                if (!fromBackup) Fault(kill, fmt::format("a damaged {} was not said to come from its backup", kind));
                if (value <= 0 || value > whole[kind] || (kept && value != whole[kind])) {
                    Fault(kill, fmt::format("the backup of the {} holds round {}", kind, value));
                }
                backupsRead += fromBackup && value > 0;
                file.fromBackup += fromBackup && value > 0;
            } else if (fromBackup && whole[kind] > 0) {
                Fault(kill, fmt::format("a whole {} was passed over for its backup", kind));
            } else if (value != whole[kind] && value != inFlight) {
                Fault(kill, fmt::format("{} holds round {}, not {} or {}", kind, value, whole[kind], inFlight));
            }
            whole[kind] = value;  // What the game goes on from.
        }
        if (loaded.contains("unreadable") && loaded.at("unreadable") != 0) {
            Fault(kill, fmt::format("{} local saves cannot be opened", loaded.at("unreadable")));
        }
        if (loaded.contains("leftovers") && loaded.at("leftovers") != 0) {
            Fault(kill, fmt::format("{} files of cut-short writes are left", loaded.at("leftovers")));
        }
    }

    void Fault(int kill, const std::string& what) {
        ++faults;
        fmt::print(stderr, "kill {}: {}\n", kill, what);
    }

    std::filesystem::path program;
    std::filesystem::path folder;
    std::mt19937 random;
    Values whole;  ///< The round of the last write of each kind that was said to be whole.
    std::map<std::string, Damaged> damage;
    int inFlight = 0;
    int nextRound = 1;
    int faults = 0;
    int backupsRead = 0;
};

std::filesystem::path ThisProgram() {
    return std::filesystem::read_symlink("/proc/self/exe");
}

}  // namespace
}  // namespace brambleton::kill_check

/// Kills the game while it writes, many times over, and checks that each restart finds its files whole.
int main(int argc, char** argv) {
    using namespace brambleton::kill_check;
    CLI::App app("Kills the game at random moments while it writes its files, and checks every restart.");
    app.require_subcommand(1);

    int kills = 1000;
    uint32_t seed = 1;
    std::string folder = std::filesystem::temp_directory_path() / "brambleton-kills";
    CLI::App* game = app.add_subcommand("game", "Kill the game while it writes its profile, settings and files");
    game->add_option("--kills", kills)->capture_default_str();
    game->add_option("--seed", seed)->capture_default_str();
    game->add_option("--folder", folder, "Where the game's data and log go; emptied first")->capture_default_str();

    std::string dataFolder;
    int firstRound = 1;
    CLI::App* write = app.add_subcommand("write", "Write the game's files round after round, until killed");
    write->add_option("folder", dataFolder)->required();
    write->add_option("--from", firstRound);
    CLI::App* report = app.add_subcommand("report", "Load the game's files as a restart does, and say what they hold");
    report->add_option("folder", dataFolder)->required();
    CLI11_PARSE(app, argc, argv);

    try {
        if (*write) return WriteForever(dataFolder, firstRound);
        if (*report) return LoadAndReport(dataFolder);
        return GameKills(ThisProgram(), folder, seed).Run(kills) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}\n", failure.what());
        return EXIT_FAILURE;
    }
}
