#pragma once

#include <utility>

namespace brambleton {

/// Runs an action however the scope ends: by return, by exception, or because its routine was stopped.
template <class Action>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) : action(std::move(action)) {}
    ~ScopeExit() { action(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Action action;
};

}  // namespace brambleton
