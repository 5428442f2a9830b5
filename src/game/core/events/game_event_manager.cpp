/*
 * Keeps one channel of listeners for each subscribed event kind and calls them directly from the
 * sender. The first subscription stores the channel's index in the `EventKind`, and later changes
 * and sends find the channel through it. Handlers may subscribe, unsubscribe or send again during
 * a delivery.
 */
#include "game/core/events/game_event_manager.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/system/containers.h"
#include "engine/system/log.h"
#include "engine/system/scope_exit.h"
#include "engine/system/text/strings.h"

namespace brambleton {
namespace {

/// The listeners of one kind. While a delivery runs, a leaver is only blanked, so that no position shifts under it.
class Channel {
public:
    void Add(Ref<IGameEventListener> listener) {
        // Does nothing during a delivery, so a listener that leaves and rejoins then goes to the
        // end: [A, B] becomes [null, B, A], and A can hear the same event again.
        DropDead();
        if (!Contains(listeners, listener)) listeners.push_back(listener);
    }

    void Remove(Ref<IGameEventListener> listener) {
        if (int index = IndexOf(listeners, listener); index >= 0) listeners[index] = nullptr;
    }

    void Deliver(const GameEvent& event) {
        // A count and not a flag, because a handler may send the same kind again: the inner
        // delivery ends at 1 and erases nothing, the outer one ends at 0 and clears the blanks.
        ++runningDeliveries;
        ScopeExit finish([this] {
            --runningDeliveries;
            DropDead();
        });
        // The size is read afresh each turn to reach late subscribers, and an index stays valid
        // when the vector reallocates.
        for (size_t position = 0; position < listeners.size() && !event.Resolved(); ++position) {
            if (IGameEventListener* listener = listeners[position]) Call(*listener, event);
        }
    }

    // Blanked or dead entries can linger between deliveries, so a list that is not empty proves
    // nothing.
    bool HasLive() const {
        return std::ranges::any_of(listeners, [](const auto& listener) { return static_cast<bool>(listener); });
    }

private:
    static void Call(IGameEventListener& listener, const GameEvent& event) {
        // Taken before the call, because the handler may destroy its own listener and the log
        // still needs the type.
        const std::type_info& listenerType = typeid(listener);
        try {
            listener.handleEvent(event);
        } catch (const std::exception& failure) {
            Log::Error("Exception while handling {} event on {}: {}", event.ToString(), TypeName(listenerType),
                       failure.what());
        }
    }

    void DropDead() {
        if (runningDeliveries == 0) std::erase_if(listeners, [](const auto& listener) { return !listener; });
    }

    std::vector<Ref<IGameEventListener>> listeners;
    int runningDeliveries = 0;
};

/// Never destroyed, because statics may unsubscribe at exit. A deque, so that a new channel moves no busy one.
std::deque<Channel>& Channels() {
    static auto& channels = *new std::deque<Channel>;
    return channels;
}

}  // namespace

void GameEventManager::Change(EventKind& kind, Ref<IGameEventListener> listener, bool adding) {
    if (kind.channel < 0) {
        if (!adding) return;
        // The count before the append is the new channel's index, so the first kind gets 0.
        kind.channel = Count(Channels());
        Channels().emplace_back();
    }
    Channel& channel = Channels()[kind.channel];
    adding ? channel.Add(listener) : channel.Remove(listener);
}

void GameEventManager::RemoveEverywhere(Ref<IGameEventListener> listener) {
    for (Channel& channel : Channels()) channel.Remove(listener);
}

bool GameEventManager::Deliver(const GameEvent& event) {
    // A kind once subscribed to keeps its channel, so the result is true even after its last
    // listener has gone.
    if (event.kind.channel < 0) return false;
    Channels()[event.kind.channel].Deliver(event);
    return true;
}

bool GameEventManager::Listening(const EventKind& kind) {
    return kind.channel >= 0 && Channels()[kind.channel].HasLive();
}

}  // namespace brambleton
