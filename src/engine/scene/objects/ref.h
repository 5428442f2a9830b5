#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <type_traits>

namespace brambleton {

/// Names one `Tracked` thing for good: serials count up in order of creation and are never used twice.
struct Handle {
    uint32_t slot = 0;
    uint32_t serial = 0;

    bool IsAlive() const { return serial != 0 && liveSerials[slot] == serial; }

private:
    friend class Tracked;
    static inline uint32_t* liveSerials = nullptr;
};

/// What a `Ref` can point at: objects, components, and any plain class that derives from this. Main thread only.
class Tracked {
public:
    Tracked();
    virtual ~Tracked() { Expire(); }

    /// A copy is a new thing: references stay with the original.
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }

    Handle GetHandle() const { return handle; }

    /// Rises in order of creation; the stable way to sort things.
    uint32_t Serial() const { return handle.serial; }

    /// What the handle names, while it lives; else null.
    static Tracked* Find(Handle handle);

protected:
    /// Empties every `Ref` to this, ahead of the destructor.
    void Expire();

private:
    Handle handle;
};

class EmptyRefError : public std::logic_error {
public:
    /// `where` is a function's signature, from which the type of the target is taken.
    [[noreturn]] static void Throw(const char* where);

private:
    using logic_error::logic_error;
};

/// The one way to keep hold of an object or a component. It is weak, and reads as empty once its target is destroyed.
///
/// `T` may be only declared where the `Ref` is stored, and may be an interface that a `Tracked` class implements. It
/// converts to and from `T*`, so functions take plain pointers and references. `->` and `*` on an empty one throw.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target(target), handle(HandleOf(target)) {}

    template <class Derived>
    requires(!std::is_same_v<Derived, T> && std::is_convertible_v<Derived*, T*>) Ref(const Ref<Derived>& other)
        : target(other.Get()), handle(other.GetHandle()) {}

    /// For a caller that already knows the handle of `target`.
    Ref(T* target, Handle handle) : target(target), handle(handle) {}

    T* Get() const { return handle.IsAlive() ? target : nullptr; }
    operator T*() const { return Get(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!handle.IsAlive()) EmptyRefError::Throw(__PRETTY_FUNCTION__);
        return target;
    }

    /// The target as another class or interface; empty if it is not one.
    template <class Other>
    Ref<Other> As() const {
        return dynamic_cast<Other*>(Get());
    }

    /// The same, also where `T` is only declared: for a layer that knows the target's class only by an interface of
    /// its own, which the class implements.
    template <class Other>
    Ref<Other> AsImplemented() const {
        Other* found = dynamic_cast<Other*>(Tracked::Find(handle));
        return found ? Ref<Other>(found, handle) : nullptr;
    }

    Handle GetHandle() const { return handle; }

    /// Two references compare by what they were made for, dead or alive, so a key keeps its place in a map.
    template <class Other>
    bool operator==(const Ref<Other>& other) const {
        return handle.serial == other.GetHandle().serial;
    }
    template <class Other>
    std::strong_ordering operator<=>(const Ref<Other>& other) const {
        return handle.serial <=> other.GetHandle().serial;
    }

private:
    static Handle HandleOf(T* target) {
        if (!target) return {};
        if constexpr (std::is_base_of_v<Tracked, T>) {
            return target->GetHandle();
        } else {
            return dynamic_cast<const Tracked&>(*target).GetHandle();
        }
    }

    T* target = nullptr;
    Handle handle;
};

}  // namespace brambleton

template <class T>
struct std::hash<brambleton::Ref<T>> {
    size_t operator()(const brambleton::Ref<T>& ref) const noexcept { return ref.GetHandle().serial; }
};
