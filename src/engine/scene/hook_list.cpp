/*
 * Keeps the components of one hook sorted by priority and then by serial. Add only queues them;
 * Tidy, which ForEach calls before it walks, drops the leavers and merges the queue in. A bit in
 * listedHooks marks a component as listed or queued, which prevents duplicates.
 */
#include "engine/scene/hook_list.h"

#include <algorithm>

namespace brambleton {

void HookList::Add(Component& component) {
    if (!component.Type().Overrides(hook) || (component.listedHooks & Bit())) return;
    component.listedHooks |= Bit();
    newcomers.push_back({component.Type().Priority(), &component, (component.idleHooks & Bit()) != 0});
}

void HookList::SetIdle(Component& component, bool idle) {
    if (!(component.listedHooks & Bit())) return;
    const Entry key{component.Type().Priority(), &component};
    auto found = std::lower_bound(entries.begin(), entries.end(), key);
    if (found == entries.end() || found->component != key.component) {
        // Newcomers are unsorted until the next Tidy, so a binary search would not find them.
        found = std::find_if(newcomers.begin(), newcomers.end(),
                             [&](const Entry& entry) { return entry.component == key.component; });
    }
    if (found != newcomers.end()) found->idle = idle;
}

void HookList::Tidy() {
    if (std::exchange(hasLeavers, false)) {
        std::erase_if(entries, [this](const Entry& entry) {
            Component* component = entry.component;
            if (component && component->live) return false;
            // Without this, Add would refuse the component when it is enabled again.
            if (component) component->listedHooks &= ~Bit();
            return true;
        });
    }
    if (newcomers.empty()) return;
    std::sort(newcomers.begin(), newcomers.end());
    auto firstNew = entries.insert(entries.end(), newcomers.begin(), newcomers.end());
    // Both runs are already sorted, so a merge is enough: priorities -1000, 0 and a newcomer's -5
    // become -1000, -5, 0.
    std::inplace_merge(entries.begin(), firstNew, entries.end());
    newcomers.clear();
}

}  // namespace brambleton
