/*
 * Maps class names to hook instances in one table, which Register fills and Named searches.
 */
#include "engine/anim/animator_state_hook.h"

#include "engine/system/containers.h"
#include "engine/system/text/strings.h"

namespace brambleton {
namespace {

StringMap<const AnimatorStateHook*>& Hooks() {
    // Built at the first call, so static initializers in other files can register in whatever
    // order they run.
    static StringMap<const AnimatorStateHook*> hooks;
    return hooks;
}

}  // namespace

const AnimatorStateHook& AnimatorStateHook::Named(std::string_view name) {
    const auto found = Hooks().find(name);
    if (found == Hooks().end()) throw ParseError(name, "a registered state hook");
    return *found->second;
}

// The table stores a pointer, so the hook must outlive it. A name already taken keeps its first
// hook, and the result is false.
bool AnimatorStateHook::Register(std::string_view name, const AnimatorStateHook& hook) {
    return Hooks().emplace(name, &hook).second;
}

}  // namespace brambleton
