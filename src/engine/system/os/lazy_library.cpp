#include "engine/system/os/lazy_library.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace brambleton::LazyLibrary {
namespace {

std::mutex opening;

/// Called with `opening` held. Each library stays open until the process ends.
void* Handle(const char* library) {
    static std::map<std::string, void*, std::less<>> open;
    if (auto found = open.find(library); found != open.end()) return found->second;
    // Local, so that the lookups of libraries loaded after it do not walk it and what it brings.
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw std::runtime_error(fmt::format("The game could not load {}: {}", library, dlerror()));
    return open.emplace(library, handle).first->second;
}

}  // namespace

void Open(const char* library) {
    const std::lock_guard lock(opening);
    Handle(library);
}

void* Find(const char* library, const char* function) {
    const std::lock_guard lock(opening);
    void* found = dlsym(Handle(library), function);
    if (!found) throw std::runtime_error(fmt::format("{} has no {}", library, function));
    return found;
}

}  // namespace brambleton::LazyLibrary
