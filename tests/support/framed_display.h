#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/temporary_folder.h"

namespace brambleton {

/// A display of its own in memory, with a window manager that frames each window with a title bar, as a desktop
/// does. Both programs end when this goes. Check `IsReady` before using it: a failure to start is a test failure.
class FramedDisplay {
public:
    explicit FramedDisplay(const char* size = "1920x1080");
    ~FramedDisplay();
    FramedDisplay(const FramedDisplay&) = delete;
    FramedDisplay& operator=(const FramedDisplay&) = delete;

    bool IsReady() const { return ready; }
    /// As DISPLAY names it: ":12".
    const std::string& Name() const { return name; }

    /// Makes this process draw its windows there from now on, through the window system, not into memory.
    void Enter() const;

private:
    pid_t Spawn(std::vector<const char*> arguments) const;

    TemporaryFolder scratch;
    std::string name;
    pid_t server = -1;
    pid_t manager = -1;
    bool ready = false;
};

}  // namespace brambleton
