/*
 * Hands callers a reference to one function-local static object.
 */
#include "game/saves/profile_hooks.h"

namespace brambleton {

ProfileHooks& ProfileHooks::Get() {
    static ProfileHooks hooks;
    return hooks;
}

}  // namespace brambleton
