/*
 * Keeps the components of one hook in two vectors: `entries`, which is sorted and walked, and
 * `newcomers`, which `Tidy` merges in before the next walk. A component's bit in `listedHooks`
 * says that it has an entry in one of them.
 */
#include "engine/scene/lifecycle/hook_list.h"

#include <algorithm>

namespace brambleton {

void HookList::Add(Component& component) {
    if (!component.Type().Overrides(hook) || (component.listedHooks & Bit()) || (component.idleHooks & Bit())) return;
    component.listedHooks |= Bit();
    newcomers.emplace_back(component.Type().Priority(), component);
}

void HookList::SetIdle(Component& component, bool idle) {
    if (!component.Type().Overrides(hook)) return;
    if (component.listedHooks & Bit()) {
        // The bit vouches for an entry, so the result of `Find` needs no check.
        Find(component)->idle = idle;
        hasLeavers |= idle;
    } else if (!idle && component.live) {
        Join(component);
    }
}

void HookList::Join(Component& component) {
    component.listedHooks |= Bit();
    const Entry entry(component.Type().Priority(), component);
    if (!walking) return newcomers.push_back(entry);
    const auto place = std::lower_bound(entries.begin(), entries.end(), entry);
    // An insertion before the walk's place shifts what is due. With `next` at 3 and a newcomer at
    // 1, it becomes 4; otherwise the component just visited would get a second call.
    if (static_cast<size_t>(place - entries.begin()) < next) ++next;
    entries.insert(place, entry);
}

HookList::Entry* HookList::Find(const Component& component) {
    const Entry key(component.Type().Priority(), const_cast<Component&>(component));
    auto found = std::lower_bound(entries.begin(), entries.end(), key);
    if (found != entries.end() && found->handle.serial == key.handle.serial) return &*found;
    return &*std::find_if(newcomers.begin(), newcomers.end(),
                          [&](const Entry& entry) { return entry.handle.serial == key.handle.serial; });
}

void HookList::Tidy() {
    if (!newcomers.empty()) {
        std::sort(newcomers.begin(), newcomers.end());
        auto firstNew = entries.insert(entries.end(), newcomers.begin(), newcomers.end());
        std::inplace_merge(entries.begin(), firstNew, entries.end());
        newcomers.clear();
    }
    if (!std::exchange(hasLeavers, false)) return;
    std::erase_if(entries, [this](const Entry& entry) {
        Component* component = entry.Live();
        if (component && component->live && !entry.idle) return false;
        // With the bit cleared, `Add` or `Join` can list it again.
        if (component) component->listedHooks &= ~Bit();
        return true;
    });
}

}  // namespace brambleton
