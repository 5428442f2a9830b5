#pragma once

#include <utility>
#include <vector>

#include "engine/scene/objects/component.h"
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
        // Only a visit can change the list or move the walk's place in it, so between two visits the walk runs on
        // what it last read.
        for (size_t i = 0;;) {
            const Entry* const list = entries.data();
            const size_t count = entries.size();
            Component* due = nullptr;
            for (; i < count && !due; ++i) {
                if (i + PrefetchDistance < count) Prefetch(list[i + PrefetchDistance].component);
                if (list[i].idle) continue;
                Component* component = list[i].Live();
                if (!component || !component->live) {
                    hasLeavers = true;
                } else if (component->started) {
                    due = component;
                }
            }
            if (!due) break;
            next = i;
            visitor(*due);
            i = next;
        }
        next = outerNext;
        walking = outerWalk;
    }

private:
    /// A weak reference laid out flat, so that an entry is small and the walk reads the target it fetched ahead.
    struct Entry {
        Entry(int priority, Component& component)
            : component(&component), handle(component.GetHandle()), priority(priority) {}

        /// Null once the component is destroyed.
        Component* Live() const { return handle.IsAlive() ? component : nullptr; }

        bool operator<(const Entry& other) const {
            return std::pair(priority, handle.serial) < std::pair(other.priority, other.handle.serial);
        }

        Component* component;  ///< May have been freed: only to be fetched ahead until `Live` says otherwise.
        Handle handle;
        int priority;
        bool idle = false;  ///< Gone idle since the list was last tidied.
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
