#pragma once

#include <string>

namespace brambleton {

/// The console lines of the side channel and the relay, each in its colour, stamped with the local date and time.
struct Logger {
    enum class ConsoleColor { Cyan = 11, Red = 12, Yellow = 14, White = 15, Green = 10 };

    static constexpr ConsoleColor SUCCESS_COLOR = ConsoleColor::Green;
    static constexpr ConsoleColor FAILURE_COLOR = ConsoleColor::Red;

    static inline bool isLogsEnabled = true;

    /// Nothing for an empty text. An empty tag leaves out the tag.
    static void Log(const std::string& log, const std::string& tag, ConsoleColor consoleColor);
    /// The line as `Log` writes it, without colour.
    static std::string Line(const std::string& log, const std::string& tag);
};

}  // namespace brambleton
