#pragma once

#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/system/prefetch.h"

namespace brambleton {

/// The enabled components that override one hook, by priority and then by creation. Private to the scene folder.
class HookList {
public:
    explicit HookList(Hook hook) : hook(hook) {}

    /// Does nothing for a class that lacks the hook. A component added during a walk waits for the next.
    void Add(Component& component);

    /// Takes effect at once, also for a walk under way.
    void SetIdle(Component& component, bool idle);

    /// Visits those that have started and are not idle. Components leave the list by themselves once disabled or
    /// destroyed. An idle one is passed over without a look at the component itself.
    template <class Visitor>
    void ForEach(Visitor visitor) {
        Tidy();
        for (size_t i = 0; i < entries.size(); ++i) {
            if (i + PrefetchDistance < entries.size() && !entries[i + PrefetchDistance].idle) {
                Prefetch(entries[i + PrefetchDistance].address);
            }
            const Entry& entry = entries[i];
            if (entry.idle) {
                if (!entry.component.GetHandle().IsAlive()) hasLeavers = true;
                continue;
            }
            Component* component = entry.component;
            if (!component || !component->live) {
                hasLeavers = true;
            } else if (component->started) {
                visitor(*component);
            }
        }
    }

private:
    struct Entry {
        int priority;
        Ref<Component> component;
        bool idle = false;
        const Component* address = component.Get();  ///< Only to be fetched ahead: it may have been freed.

        bool operator<(const Entry& other) const {
            return std::pair(priority, component.GetHandle().serial) <
                   std::pair(other.priority, other.component.GetHandle().serial);
        }
    };

    void Tidy();
    uint8_t Bit() const { return static_cast<uint8_t>(1 << static_cast<int>(hook)); }

    Hook hook;
    std::vector<Entry> entries;
    std::vector<Entry> newcomers;
    bool hasLeavers = false;
};

}  // namespace brambleton
