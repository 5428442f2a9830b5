/*
 * Stamps a message with its tag and the local time and hands it to the engine log at one of two
 * levels.
 */
#include "game/online/relay/relay_logger.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/scene/frame/time.h"
#include "engine/system/log.h"

namespace brambleton {

std::string Logger::Line(const std::string& log, const std::string& tag) {
    const std::string line = tag.empty() ? log : fmt::format("[{}] {}", tag, log);
    const std::time_t now = std::chrono::system_clock::to_time_t(Time::WallClock());
    return fmt::format("[{:%Y-%m-%d %H:%M:%S}] {}", fmt::localtime(now), line);
}

void Logger::Log(const std::string& log, const std::string& tag, ConsoleColor consoleColor) {
    if (!isLogsEnabled || log.empty()) return;
    // The log has no colours: failures stand out as warnings instead.
    const std::string line = Line(log, tag);
    // The text goes in as an argument, so its braces are never read as format fields. Inside
    // `Logger` a bare `Log` would name this method.
    consoleColor == FAILURE_COLOR ? brambleton::Log::Warning("{}", line) : brambleton::Log::Info("{}", line);
}

}  // namespace brambleton
