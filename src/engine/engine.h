#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace brambleton {

struct EngineOptions {
    /// No window, sound device, real pad or browser.
    bool headless = false;
    std::string windowTitle;

    /// Empty for the player's usual one.
    std::filesystem::path dataFolder;

    /// Without one, every run differs.
    std::optional<uint64_t> seed;

    /// With one, the date moves only with the frames.
    std::optional<std::chrono::system_clock::time_point> startDate;
};

/// The engine runs for as long as this exists. Its owner calls `Frame::Run`, by a real clock or a virtual one.
class Engine {
public:
    /// Throws, with a sentence for the player, if the game cannot run here.
    explicit Engine(const EngineOptions& options);

    /// Destroys every object, then lets go of the devices.
    ~Engine();

    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
};

}  // namespace brambleton
