#pragma once

#include <exception>
#include <string_view>

namespace brambleton {

class Tracked;

/// Logs an error that names the activity and, for an object or component, the culprit's path.
void LogFailure(const Tracked* culprit, std::string_view activity, const std::exception& failure);

/// Calls into game code. A failure there is logged and the game carries on. Returns whether all went well.
template <class Action>
bool Guard(const Tracked* culprit, std::string_view activity, Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& failure) {
        LogFailure(culprit, activity, failure);
        return false;
    }
}

}  // namespace brambleton
