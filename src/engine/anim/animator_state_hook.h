#pragma once

#include <string_view>

namespace brambleton {

class Animator;

/// Code that a graph attaches to a state with `hook="ClassName"`. One instance serves every animator.
class AnimatorStateHook {
public:
    virtual ~AnimatorStateHook() = default;

    virtual void OnStateEnter(Animator& animator) const = 0;

    /// Throws if no such class is registered.
    static const AnimatorStateHook& Named(std::string_view name);

    /// Use `REGISTER_STATE_HOOK`.
    static bool Register(std::string_view name, const AnimatorStateHook& hook);
};

/// Lets graphs name the class. One line in its .cpp file.
#define REGISTER_STATE_HOOK(Class)          \
    static const Class instanceOf##Class{}; \
    [[maybe_unused]] static const bool registered##Class = AnimatorStateHook::Register(#Class, instanceOf##Class)

}  // namespace brambleton
