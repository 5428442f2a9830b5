#pragma once

#include <string>

namespace brambleton {

/// One row of a list of best times.
class HighscoreDisplayEntry {
public:
    /// "01:23.46"; 0 is no time, "--:--.--".
    static std::string GetTimeString(float time);
};

}  // namespace brambleton
