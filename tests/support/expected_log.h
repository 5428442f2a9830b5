#pragma once

#include <atomic>
#include <string>

#include "engine/system/log.h"

namespace brambleton {

/// Any error line fails the test, unless one of these exists whose text the line contains.
class ExpectedLog {
public:
    enum class Need { AtLeastOnce, Maybe };

    /// Counts the lines of any level that contain `text`. By default the test fails if there is none.
    explicit ExpectedLog(std::string text, Need need = Need::AtLeastOnce);
    ~ExpectedLog();

    int Count() const { return count; }

    static bool Covers(std::string_view line);

private:
    std::string text;
    Need need;
    std::atomic<int> count = 0;
    Log::Listener listener;
};

}  // namespace brambleton
