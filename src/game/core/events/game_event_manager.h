#pragma once

#include <type_traits>

#include "engine/scene/objects/ref.h"
#include "game/core/events/game_event.h"

namespace brambleton {

/// The bus over which the parts of the game tell each other what happened. Main thread only.
///
///     GameEventManager::ChangeListener<PauseEvent, LevelResetEvent>(this, true);
///     GameEventManager::SendEvent(PauseEvent{.Paused = true, .PlayerNumber = 2});
///
/// A listener hears events whether it is enabled or not, until it is destroyed: it need not unsubscribe.
class GameEventManager {
public:
    /// Subscribes to, or unsubscribes from, each of `Kinds`. Doing either twice is harmless.
    template <class... Kinds, class Listener>
    static void ChangeListener(Listener* listener, bool adding) {
        static_assert(sizeof...(Kinds) > 0);
        (Change(EventKind::Of<Kinds>(), RefTo(listener), adding), ...);
    }

    template <class Listener>
    static void RemoveListenerFromAll(Listener* listener) {
        RemoveEverywhere(RefTo(listener));
    }

    /// Calls the listeners of this kind before it returns, in the order in which they subscribed, including those
    /// that subscribe meanwhile. A listener's failure is logged and the rest still hear the event.
    /// Returns false if the kind has never had a listener.
    template <class Record>
    static bool SendEvent(const Record& record) {
        static_assert(std::is_class_v<Record>);
        return Deliver(GameEvent(EventKind::Of<Record>(), &record));
    }

    /// Whether a listener of this kind is alive now.
    template <class Record>
    static bool HasListeners() {
        return Listening(EventKind::Of<Record>());
    }

private:
    template <class Listener>
    static Ref<IGameEventListener> RefTo(Listener* listener) {
        static_assert(std::is_base_of_v<Tracked, Listener>, "A listener must be a Component or derive from Tracked");
        return {listener, listener->GetHandle()};
    }

    static void Change(EventKind& kind, Ref<IGameEventListener> listener, bool adding);
    static void RemoveEverywhere(Ref<IGameEventListener> listener);
    static bool Deliver(const GameEvent& event);
    static bool Listening(const EventKind& kind);
};

}  // namespace brambleton
