/*
 * Keeps the fuzz targets in one list, sorted by name as each is registered.
 */
#include "fuzz/fuzz_target.h"

#include <algorithm>

namespace brambleton::fuzz {
namespace {

// A local static is made on first use, so registering works from static objects of other files,
// whatever order those are initialised in.
std::vector<Target>& Registry() {
    static std::vector<Target> targets;
    return targets;
}

}  // namespace

const std::vector<Target>& Targets() {
    return Registry();
}

const Target* FindTarget(std::string_view name) {
    for (const Target& target : Registry()) {
        if (target.name == name) return &target;
    }
    return nullptr;
}

// Inserting may move the stored targets, so pointers from FindTarget hold only until the next
// registration.
RegisterTarget::RegisterTarget(Target target) {
    std::vector<Target>& targets = Registry();
    auto place = std::lower_bound(targets.begin(), targets.end(), target.name,
                                  [](const Target& each, const std::string& name) { return each.name < name; });
    targets.insert(place, std::move(target));
}

}  // namespace brambleton::fuzz
