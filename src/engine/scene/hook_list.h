#pragma once

#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/system/prefetch.h"

namespace brambleton {

/// The enabled components that override one hook and are not idle in it, by priority and then by creation. Private to
/// the scene folder.
class HookList {
public:
    explicit HookList(Hook hook) : hook(hook) {}

    /// Does nothing for a class that lacks the hook, or for one idle in it, which joins when woken. A component added
    /// during a walk waits for the next.
    void Add(Component& component);

    /// Takes effect at once, also for a walk under way: one woken in the middle of a walk is visited in it if its turn
    /// is still to come. An idle one leaves the list, so that a walk never even passes it.
    void SetIdle(Component& component, bool idle);

    /// Visits those that have started. Components leave the list by themselves once disabled, destroyed or idle.
    template <class Visitor>
    void ForEach(Visitor visitor) {
        Tidy();
        const bool outerWalk = std::exchange(walking, true);
        const size_t outerNext = std::exchange(next, 0);
        while (next < entries.size()) {
            const size_t i = next++;
            if (i + PrefetchDistance < entries.size()) Prefetch(entries[i + PrefetchDistance].address);
            const Entry& entry = entries[i];
            if (entry.idle) continue;
            Component* component = entry.component;
            if (!component || !component->live) {
                hasLeavers = true;
            } else if (component->started) {
                visitor(*component);
            }
        }
        next = outerNext;
        walking = outerWalk;
    }

private:
    struct Entry {
        int priority;
        Ref<Component> component;
        bool idle = false;                           ///< Gone idle since the list was last tidied.
        const Component* address = component.Get();  ///< Only to be fetched ahead: it may have been freed.

        bool operator<(const Entry& other) const {
            return std::pair(priority, component.GetHandle().serial) <
                   std::pair(other.priority, other.component.GetHandle().serial);
        }
    };

    void Tidy();
    /// Puts a woken component in its place.
    void Join(Component& component);
    Entry* Find(const Component& component);
    uint8_t Bit() const { return static_cast<uint8_t>(1 << static_cast<int>(hook)); }

    Hook hook;
    std::vector<Entry> entries;
    std::vector<Entry> newcomers;
    bool hasLeavers = false;
    bool walking = false;
    size_t next = 0;  ///< The place that the walk under way visits next.
};

}  // namespace brambleton
