#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/lifecycle/guard.h"
#include "engine/scene/objects/ref.h"

namespace brambleton {

/// A notification with any number of listeners, called in the order in which they connected.
template <class... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;

    /// The callback is dropped when `owner` is destroyed.
    void Connect(const Tracked& owner, Callback callback) {
        std::erase_if(listeners, [](const Listener& listener) { return listener.IsOrphan(); });
        listeners.push_back({&owner, std::move(callback), ++lastNumber});
    }

    /// For a listener that lasts as long as the signal.
    void ConnectForever(Callback callback) { listeners.push_back({nullptr, std::move(callback), ++lastNumber}); }

    void Disconnect(const Tracked& owner) {
        std::erase_if(listeners, [&](const Listener& listener) { return listener.owner == &owner; });
    }

    /// Listeners may connect and disconnect meanwhile: new ones wait for the next time, removed ones are not called.
    void Emit(Args... arguments) const {
        const unsigned newest = lastNumber;
        for (unsigned called = 0; const Listener* next = FirstAfter(called);) {
            if (next->number > newest) break;
            Listener listener = *next;
            called = listener.number;
            if (!listener.IsOrphan()) Guard(listener.owner, "A listener", [&] { listener.callback(arguments...); });
        }
    }

private:
    struct Listener {
        Ref<const Tracked> owner;
        Callback callback;
        unsigned number;

        bool IsOrphan() const { return owner.GetHandle().serial != 0 && !owner; }
    };

    const Listener* FirstAfter(unsigned number) const {
        auto found = std::partition_point(listeners.begin(), listeners.end(),
                                          [&](const Listener& listener) { return listener.number <= number; });
        return found == listeners.end() ? nullptr : &*found;
    }

    std::vector<Listener> listeners;
    unsigned lastNumber = 0;
};

}  // namespace brambleton
