#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/net/wire/net_reader.h"
#include "engine/net/wire/net_writer.h"

/// One of these opens an ordinary, non-virtual `void` member function of a `NetComponent`, and names that function and
/// all of its parameters. Calling the function then sends it; the rest of its body runs where it arrives.
///
///     void Lamp::CmdSwitch(bool on) {
///         COMMAND(CmdSwitch, on);
///         RpcSwitch(on);
///     }

/// Runs on the host: at once when called there, else when sent by the client that owns the object.
#define COMMAND(Name, ...) NET_CALL(Command, Name __VA_OPT__(, ) __VA_ARGS__)

/// A command that the host refuses from every remote connection.
#define HOST_COMMAND(Name, ...) NET_CALL(HostCommand, Name __VA_OPT__(, ) __VA_ARGS__)

/// Called on the host; runs on every peer, and on the host itself at the next pump.
#define REMOTE_CALL(Name, ...) NET_CALL(RemoteCall, Name __VA_OPT__(, ) __VA_ARGS__)

#define NET_CALL(kind, Name, ...)                                                                               \
    static_assert(std::string_view(__func__) == #Name, "A call names the function that it opens");              \
    using NetCallOwner = std::remove_pointer_t<decltype(this)>;                                                 \
    const NetCall::Scope netCallScope(                                                                          \
        NetCallSite<&NetCallOwner::Name, NetCall::Kind::kind, #Name>::Enter(*this __VA_OPT__(, ) __VA_ARGS__)); \
    if (!netCallScope.RunsHere()) return

namespace brambleton {

class NetComponent;
class NetConnection;

/// One command or remote call of one class. Only the macros above make these.
class NetCall {
public:
    enum class Kind { Command, HostCommand, RemoteCall };
    enum class Route { RunLocal, RunArrived, Send, Drop };

    struct Handler {
        bool (*accepts)(NetComponent& target);
        void (*run)(NetComponent& target, NetReader& arguments);
        /// Reads the arguments as `run` does, and runs nothing.
        void (*read)(NetReader& arguments);
    };

    /// Lasts as long as the function, and keeps `Sender` right when one call makes another.
    class Scope {
    public:
        explicit Scope(Route route);
        ~Scope();
        Scope(const Scope&) = delete;

        bool RunsHere() const { return route == Route::RunLocal || route == Route::RunArrived; }

    private:
        Route route;
        NetConnection* outerSender;
    };

    /// Keeps what clients put into an object's state small enough for that state to fit a frame.
    static constexpr size_t MaxCommandBytes = 8192;

    NetCall(const std::type_info& owner, Kind kind, const char* name, Handler handler);
    NetCall(const NetCall&) = delete;

    /// Null for an unknown hash.
    static const NetCall* Find(uint32_t hash);

    /// Every call of every class, by hash.
    static std::vector<const NetCall*> All();

    /// Differs between builds whose calls differ.
    static uint32_t Fingerprint();

    /// See `Net::CommandSender`.
    static NetConnection* Sender();

    Kind GetKind() const { return kind; }
    uint32_t Hash() const { return hash; }
    const char* Name() const { return name; }
    bool Accepts(NetComponent& target) const { return handler.accepts(target); }

    /// Runs the body; throws `WireError` instead if the arguments are unsound.
    void Receive(NetComponent& target, NetReader& arguments, NetConnection* sender) const;

    /// Reads the arguments as an arriving call would, to the end, and calls nothing; throws `WireError` as `Receive`.
    void ReadArguments(NetReader& arguments) const { handler.read(arguments); }

    /// What becomes of a call of the function, here and now.
    Route Decide(const NetComponent& target) const;
    void Send(const NetComponent& target, const NetWriter& arguments) const;
    void LogUnsendable(const WireError& error) const;

private:
    Route DecideCommand(const NetComponent& target) const;
    Route DecideRemoteCall(const NetComponent& target) const;

    Kind kind;
    const char* name;
    uint32_t hash;  ///< Of "Class:Cmd:Name" or "Class:Rpc:Name".
    Handler handler;
};

template <size_t Size>
struct NetCallName {
    constexpr NetCallName(const char (&literal)[Size]) {
        for (size_t index = 0; index < Size; ++index) text[index] = literal[index];
    }

    char text[Size];
};

/// What a parameter is read into.
template <class Parameter>
using NetArgument =
    std::conditional_t<std::is_same_v<Parameter, std::string_view>, std::string, std::remove_cvref_t<Parameter>>;

template <auto Method, NetCall::Kind Kind, NetCallName Name>
class NetCallSite;

template <class Owner, class... Parameters, void (Owner::*Method)(Parameters...), NetCall::Kind Kind, NetCallName Name>
class NetCallSite<Method, Kind, Name> {
public:
    static NetCall::Route Enter(Owner& target, const std::remove_reference_t<Parameters>&... arguments) {
        const NetCall::Route route = call.Decide(target);
        if (route != NetCall::Route::Send) return route;
        try {
            NetWriter writer;
            writer.Write(arguments...);
            call.Send(target, writer);
        } catch (const WireError& error) {
            call.LogUnsendable(error);
        }
        return route;
    }

private:
    /// A constructor, because only braces have the arguments read from left to right.
    struct Arrival {
        Arrival(Owner& target, NetReader& reader, NetArgument<Parameters>&&... arguments) {
            reader.ExpectEnd();
            (target.*Method)(std::move(arguments)...);
        }
    };

    struct Reading {
        explicit Reading(NetReader& reader, NetArgument<Parameters>&&...) { reader.ExpectEnd(); }
    };

    static bool Accepts(NetComponent& target) { return dynamic_cast<Owner*>(&target) != nullptr; }

    static void Run(NetComponent& target, NetReader& reader) {
        Arrival{static_cast<Owner&>(target), reader, reader.Next<NetArgument<Parameters>>()...};
    }

    static void Read(NetReader& reader) { Reading{reader, reader.Next<NetArgument<Parameters>>()...}; }

    static inline const NetCall call{typeid(Owner), Kind, Name.text, {&Accepts, &Run, &Read}};
};

}  // namespace brambleton
