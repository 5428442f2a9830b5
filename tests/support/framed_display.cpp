/*
 * Starts Xvfb and then openbox on it, and waits until each reports that it is up. The server tells
 * its display number through a pipe, and that number must be known before the window manager can
 * be pointed at it. The manager reports by creating a file in a scratch folder.
 */
#include "support/framed_display.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

namespace brambleton {

FramedDisplay::FramedDisplay(const char* size) {
    int line[2];
    if (pipe(line) != 0) {
        ADD_FAILURE() << "no pipe for the display's number";
        return;
    }
    const std::string writesTo = std::to_string(line[1]);
    const std::string screen = std::string(size) + "x24";
    server = Spawn({"Xvfb", "-displayfd", writesTo.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp"});
    // With this process's writing end closed, the read below ends instead of blocking if the
    // server exits without writing a number.
    close(line[1]);
    char number[16] = {};
    const bool started = server > 0 && read(line[0], number, sizeof number - 1) > 0;
    close(line[0]);
    if (!started) {
        ADD_FAILURE() << "Xvfb did not start";
        return;
    }
    // The server ends the number with a newline, which is cut off: "12\n" becomes ":12".
    name = ":" + std::string(number, strcspn(number, "\n"));

    const std::filesystem::path managing = scratch.Path() / "window manager ready";
    const std::string startup = "touch '" + managing.string() + "'";
    manager = Spawn({"openbox", "--startup", startup.c_str()});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(managing) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ready = std::filesystem::exists(managing);
    if (!ready) ADD_FAILURE() << "openbox did not start";
}

FramedDisplay::~FramedDisplay() {
    for (pid_t process : {manager, server}) {
        // A process that never started is still -1, and `kill` with -1 would signal every process
        // that this one may signal.
        if (process <= 0) continue;
        kill(process, SIGTERM);
        // Reaps the child, so that the manager has ended before its display goes.
        waitpid(process, nullptr, 0);
    }
}

void FramedDisplay::Enter() const {
    setenv("DISPLAY", name.c_str(), 1);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
}

/// Started with this display in its environment, whatever DISPLAY this process has.
pid_t FramedDisplay::Spawn(std::vector<const char*> arguments) const {
    arguments.push_back(nullptr);
    const std::string onDisplay = "DISPLAY=" + name;
    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry) {
        // The old entry is left out, not just followed by a new one, so that the child finds a
        // single DISPLAY.
        if (!std::string_view(*entry).starts_with("DISPLAY=")) environment.push_back(*entry);
    }
    environment.push_back(const_cast<char*>(onDisplay.c_str()));
    environment.push_back(nullptr);
    pid_t process = -1;
    const int failed = posix_spawnp(&process, arguments[0], nullptr, nullptr, const_cast<char**>(arguments.data()),
                                    environment.data());
    if (failed) ADD_FAILURE() << arguments[0] << " could not be started";
    return failed ? -1 : process;
}

}  // namespace brambleton
