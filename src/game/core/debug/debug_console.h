#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <string_view>

namespace brambleton {

/// The recent log, cut into lines that fit a console. Any thread may use it.
class DebugConsole {
public:
    /// Messages that begin with "[" and this say themselves where they come from.
    static constexpr std::string_view PREFIX = "PFDebug";

    static constexpr size_t MaxLines = 36;
    static constexpr size_t LettersPerLine = 180;

    /// Tags the message with its source. Of a run of equal messages only the first is kept.
    void Add(std::string_view message, std::string_view source);

    /// Drops one line if there are too many, so that a burst scrolls away rather than vanishes.
    void Trim();

    /// Oldest first, each followed by a line feed.
    std::string AllLines() const;

private:
    void AddWrapped(std::string_view line);

    mutable std::mutex mutex;
    std::deque<std::string> queue;
    std::string lastMessage;
};

}  // namespace brambleton
