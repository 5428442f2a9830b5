/*
 * Sends each line to stderr if its level passes, then to the listeners in the order they
 * registered. One shared `Outlets` holds both, and its mutex keeps lines from different threads
 * apart and the list of listeners steady during delivery.
 */
#include "engine/system/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>
#include <vector>

namespace brambleton::Log {
namespace {

struct Outlets {
    // Recursive, because a callback runs with the lock held and may itself log on the same thread.
    std::recursive_mutex mutex;
    spdlog::logger terminal{"", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
    std::vector<const Listener::Callback*> listeners;

    Outlets() { terminal.set_pattern("%T.%e %^%-7l%$ %v"); }
};

/// Never destroyed, so that the destructors of other statics may log.
Outlets& GetOutlets() {
    static Outlets& outlets = *new Outlets;
    return outlets;
}

spdlog::level::level_enum ToSpdlog(Level level) {
    // Indexed by the value of `Level`, so the order must match that enum: `Warning` is 2 and gives
    // `warn`.
    constexpr spdlog::level::level_enum levels[] = {spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                                    spdlog::level::err};
    return levels[static_cast<int>(level)];
}

}  // namespace

void Write(Level level, std::string_view line) {
    Outlets& outlets = GetOutlets();
    std::scoped_lock lock(outlets.mutex);
    outlets.terminal.log(ToSpdlog(level), line);
    for (size_t i = 0; i < outlets.listeners.size(); ++i) (*outlets.listeners[i])(level, line);
}

void WriteFormatted(Level level, fmt::string_view format, fmt::format_args arguments) {
    Write(level, fmt::vformat(format, arguments));
}

void SetPrintLevel(Level level) {
    GetOutlets().terminal.set_level(ToSpdlog(level));
}

Listener::Listener(Callback callback) : callback(std::move(callback)) {
    std::scoped_lock lock(GetOutlets().mutex);
    // The list keeps the member's address, not the parameter's, which is why a listener must not
    // be copied.
    GetOutlets().listeners.push_back(&this->callback);
}

Listener::~Listener() {
    std::scoped_lock lock(GetOutlets().mutex);
    std::erase(GetOutlets().listeners, &callback);
}

}  // namespace brambleton::Log
