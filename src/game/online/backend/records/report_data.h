#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace brambleton {

/// One report on a shared level, as moderators read them.
struct ReportData {
    int32_t reportReason = 0;
    std::optional<std::string> reportComment;
    int64_t timestamp = 0;
};

}  // namespace brambleton
