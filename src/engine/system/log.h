#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

/// Plain English lines, from any thread. An error means that something is broken: tests fail on one.
namespace brambleton::Log {

enum class Level { Debug, Info, Warning, Error };

void Write(Level level, std::string_view line);
void WriteFormatted(Level level, fmt::string_view format, fmt::format_args arguments);

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... arguments) {
    WriteFormatted(Level::Debug, format, fmt::make_format_args(arguments...));
}

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... arguments) {
    WriteFormatted(Level::Info, format, fmt::make_format_args(arguments...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... arguments) {
    WriteFormatted(Level::Warning, format, fmt::make_format_args(arguments...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... arguments) {
    WriteFormatted(Level::Error, format, fmt::make_format_args(arguments...));
}

/// The least level that reaches the terminal. Listeners hear every level.
void SetPrintLevel(Level level);

/// Hears every line for as long as it exists, on the thread that wrote the line.
class Listener {
public:
    using Callback = std::function<void(Level, std::string_view)>;

    explicit Listener(Callback callback);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    Callback callback;
};

}  // namespace brambleton::Log
