#pragma once

#include <array>
#include <cstring>

#include "engine/scene/objects/ref.h"

namespace brambleton::TwitchChatterBRT {

/// An operation of one receiver, kept so that it can be called, and found again to be taken off a list: two are
/// equal when they name the same receiver and the same operation. A receiver that is gone is called no more.
template <class... Args>
class ChatDelegate {
public:
    template <class Receiver>
    requires std::derived_from<Receiver, Tracked> ChatDelegate(Receiver& receiver, void (Receiver::*operation)(Args...))
        : target(receiver.GetHandle()), call(&Call<Receiver>) {
        static_assert(sizeof operation <= sizeof method);
        std::memcpy(method.data(), &operation, sizeof operation);
    }

    /// False once the receiver is gone.
    bool operator()(Args... args) const {
        Tracked* receiver = Tracked::Find(target);
        if (!receiver) return false;
        call(*receiver, method, args...);
        return true;
    }

    bool operator==(const ChatDelegate& other) const {
        return target.slot == other.target.slot && target.serial == other.target.serial && call == other.call &&
               method == other.method;
    }

private:
    using Method = std::array<unsigned char, 2 * sizeof(void*)>;

    template <class Receiver>
    static void Call(Tracked& receiver, const Method& method, Args... args) {
        void (Receiver::*operation)(Args...);
        std::memcpy(&operation, method.data(), sizeof operation);
        (static_cast<Receiver&>(receiver).*operation)(args...);
    }

    Handle target;
    void (*call)(Tracked&, const Method&, Args...);
    Method method{};
};

}  // namespace brambleton::TwitchChatterBRT
