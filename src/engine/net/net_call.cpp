/*
 * Decides what a call of a command or remote call does on this peer, and carries it to the others.
 * Each `NetCall` enters itself in a table by hash. `Receive` marks an arriving call and enters the
 * ordinary function, where `Decide` finds the mark and lets the body run instead of sending it
 * again; unmarked calls are routed by kind, role and authority. The marks are plain globals, so
 * calls must stay on one thread.
 */
#include "engine/net/net_call.h"

#include <map>

#include "engine/net/net.h"
#include "engine/net/net_component.h"
#include "engine/net/session/net_session.h"
#include "engine/system/log.h"
#include "engine/system/scope_exit.h"
#include "engine/system/text/strings.h"

namespace brambleton {
namespace {

/// The call that has come in and whose function is about to be entered.
const NetCall* arrivingCall = nullptr;
// Read only for the route `RunArrived`, so it may keep an old value after `arrivingCall` is
// cleared.
NetConnection* arrivingSender = nullptr;

NetConnection* currentSender = nullptr;

// A local static, because the calls are themselves static objects that register before `main` in
// no fixed order across source files.
std::map<uint32_t, const NetCall*>& Calls() {
    static std::map<uint32_t, const NetCall*> calls;
    return calls;
}

}  // namespace

// If a command from a client calls another command on the host, the inner one sees a null sender,
// and the outer one has its own back afterwards.
NetCall::Scope::Scope(Route route)
    : route(route), outerSender(std::exchange(currentSender, route == Route::RunArrived ? arrivingSender : nullptr)) {}

NetCall::Scope::~Scope() {
    currentSender = outerSender;
}

NetCall::NetCall(const std::type_info& owner, Kind kind, const char* name, Handler handler)
    : kind(kind), name(name), handler(handler) {
    // Both kinds of command use "Cmd", so turning one into the other leaves the hash as it was.
    const std::string fullName =
        fmt::format("{}:{}:{}", TypeName(owner), kind == Kind::RemoteCall ? "Rpc" : "Cmd", name);
    hash = Wire::Hash(fullName);
    if (!Calls().emplace(hash, this).second) throw std::logic_error(fullName + " has the hash of another call");
}

const NetCall* NetCall::Find(uint32_t hash) {
    const auto found = Calls().find(hash);
    return found == Calls().end() ? nullptr : found->second;
}

std::vector<const NetCall*> NetCall::All() {
    std::vector<const NetCall*> all;
    for (const auto& [hash, call] : Calls()) all.push_back(call);
    return all;
}

uint32_t NetCall::Fingerprint() {
    uint32_t fingerprint = 0;
    // The map is sorted by hash, so the order of registration has no effect. Hashes 5 and 7 give
    // 5, then 5 * 31 + 7 = 162; overflow wraps.
    for (const auto& [hash, call] : Calls()) fingerprint = fingerprint * 31 + hash;
    return fingerprint;
}

NetConnection* NetCall::Sender() {
    return currentSender;
}

void NetCall::Receive(NetComponent& target, NetReader& arguments, NetConnection* sender) const {
    arrivingCall = this;
    arrivingSender = sender;
    // Needed when reading the arguments throws before the function is entered: a mark left behind
    // would make the next local call pass for an arrived one.
    ScopeExit forget([] { arrivingCall = nullptr; });
    handler.run(target, arguments);
}

NetCall::Route NetCall::Decide(const NetComponent& target) const {
    // The mark is used up by the first decision, so a body that calls its own function again is
    // routed afresh.
    if (std::exchange(arrivingCall, nullptr) == this) return Route::RunArrived;
    return kind == Kind::RemoteCall ? DecideRemoteCall(target) : DecideCommand(target);
}

NetCall::Route NetCall::DecideCommand(const NetComponent& target) const {
    if (Net::IsHost()) return Route::RunLocal;
    if (!Net::IsRunning()) {
        NetSession::LogWithoutSession(fmt::format("Command function {} called on server.", name));
    } else if (kind == Kind::HostCommand) {
        Log::Error("Command {} is the host's alone", name);
    } else if (target.HasAuthority() || target.IsOwnPlayer()) {
        return Route::Send;
    } else {
        Log::Debug("Command {} was not sent: {} is not ours", name, target.GetObject().Name());
    }
    return Route::Drop;
}

NetCall::Route NetCall::DecideRemoteCall(const NetComponent& target) const {
    if (!Net::IsHost()) {
        NetSession::LogWithoutSession(fmt::format("RPC Function {} called on client.", name));
        return Route::Drop;
    }
    // The host does not run the body here; its own client receives the frame like the rest.
    if (target.IsSpawned()) return Route::Send;
    Log::Debug("Remote call {} was not sent: {} is not spawned", name, target.GetObject().Name());
    return Route::Drop;
}

void NetCall::Send(const NetComponent& target, const NetWriter& arguments) const {
    const CallRecord record{hash, target.GetNetId(), {arguments.Data()}};
    if (kind == Kind::RemoteCall) {
        NetSession::Host()->SendToAll(EncodeFrame(FrameId::RemoteCall, record));
    } else {
        // 8192 bytes still pass, 8193 do not. `NetCallSite::Enter` catches the error and logs it.
        if (arguments.Data().size() > MaxCommandBytes) throw WireError("its arguments are too long");
        NetSession::Client()->Send(EncodeFrame(FrameId::Command, record));
    }
}

void NetCall::LogUnsendable(const WireError& error) const {
    Log::Error("{} was not sent: {}", name, error.what());
}

}  // namespace brambleton
