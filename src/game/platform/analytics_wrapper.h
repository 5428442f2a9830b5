#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace brambleton {

using AnalyticValue = std::variant<int, float, double, bool, std::string>;
using AnalyticRecord = std::vector<std::pair<std::string, AnalyticValue>>;

/// The gate to a platform's analytics service. This platform has none: nothing is gathered and nothing is sent.
class AnalyticsWrapper {
public:
    static constexpr int MAXPARAMS = 10;

    static constexpr bool EnabledOnPlatform() { return false; }
    static void CustomEvent(const std::string& /*eventKey*/, const AnalyticRecord&) {}
};

}  // namespace brambleton
