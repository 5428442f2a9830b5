#pragma once

#include <string>
#include <typeinfo>

namespace brambleton {

/// There is one of these for each type of record, so that its address tells the kinds apart.
struct EventKind {
    const std::type_info& type;

    /// Where the bus keeps this kind's listeners; -1 until the first one subscribes.
    int channel = -1;

    template <class Record>
    static EventKind& Of() {
        static constinit EventKind kind{typeid(Record)};
        return kind;
    }
};

/// A record on its way through the bus. A record is any small struct, and lasts only as long as the delivery.
///
///     void Gate::handleEvent(const GameEvent& event) {
///         if (event.Is<LevelResetEvent>()) Close();
///         if (auto* pause = event.As<PauseEvent>()) paused = pause->Paused;
///     }
class GameEvent {
public:
    /// Whether the record is of any of these kinds.
    template <class... Kinds>
    bool Is() const {
        return ((&kind == &EventKind::Of<Kinds>()) || ...);
    }

    /// The record, or null if it is of another kind.
    template <class Kind>
    const Kind* As() const {
        return Is<Kind>() ? static_cast<const Kind*>(record) : nullptr;
    }

    /// Keeps the event from the listeners that come later.
    void Resolve() const { resolved = true; }
    bool Resolved() const { return resolved; }

    /// The kind's full name, such as "GameEvent.StartPhaseEvent".
    std::string ToString() const;

private:
    friend class GameEventManager;

    GameEvent(const EventKind& kind, const void* record) : kind(kind), record(record) {}

    const EventKind& kind;
    const void* record;
    mutable bool resolved = false;
};

/// What a subscriber implements. It must also be `Tracked`, as every component is.
class IGameEventListener {
public:
    virtual void handleEvent(const GameEvent& event) = 0;

protected:
    ~IGameEventListener() = default;
};

}  // namespace brambleton
