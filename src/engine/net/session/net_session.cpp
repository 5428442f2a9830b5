/*
 * Holds the one session of the process and drives it through two frame tasks. The receive task
 * pumps the host, then the client. The send task has the host put out its changes before the link
 * is flushed, so they leave in the same frame. A running session always has a client, and that is
 * what the start methods and `Stop` test. After `Stop` the link alone lives on until its transport
 * has hung up, its time runs out or a new session starts.
 */
#include "engine/net/session/net_session.h"

#include "engine/net/net_object.h"
#include "engine/net/transport/enet_transport.h"
#include "engine/scene/frame/frame.h"
#include "engine/system/log.h"

namespace brambleton {
namespace {

/// How long a stopped session's transport may go on delivering its last words.
constexpr double FarewellSeconds = 3;

struct State {
    std::unique_ptr<NetHost> host;
    std::unique_ptr<NetClient> client;
    std::shared_ptr<PacketLink> link;
    double farewellDeadline = 0;
    std::vector<std::shared_ptr<void>> stoppedSides;
    bool hasEnded = false;
} state;

/// Replaces the transport of the last session, which frees its port.
Transport& OpenLink() {
    // The old transport must go before the new one is made, or its port would still be taken.
    state.link.reset();
    state.link = std::make_shared<PacketLink>(NetSession::transportFactory ? NetSession::transportFactory()
                                                                           : MakeEnetTransport());
    return state.link->GetTransport();
}

// The events are thrown away, as no side is left to handle them; polling only keeps the transport
// working. A session stopped at 100.0 s loses its link at the first pump after 103.0 s at the
// latest.
void FinishFarewell() {
    state.link->Poll();
    if (!state.link->GetTransport().IsHangingUp() || Time::ExactReal() > state.farewellDeadline) state.link.reset();
}

void Receive() {
    // Sides stopped since the last pump are freed here, when none of their methods can still be
    // running below this one.
    state.stoppedSides.clear();
    if (state.host) state.host->Pump();
    // Each pointer is tested afresh, because a handler in the host's pump may have stopped the
    // session.
    if (state.client) state.client->Pump();
    if (!state.client && state.link) FinishFarewell();
}

void Send() {
    if (state.host) state.host->Replicator().SendAllChanges();
    if (state.link) state.link->Flush();
}

}  // namespace

FRAME_TASK(NetworkReceive, Receive);
FRAME_TASK(NetworkSend, Send);

bool NetSession::StartHost(std::optional<int> port) {
    if (state.client) return false;
    // Ends a farewell still in progress, also when no port is given and `OpenLink` is not called.
    // The host then gets a null link.
    state.link.reset();
    if (port && !OpenLink().Listen(*port)) {
        Log::Warning("Could not listen on port {}", *port);
        state.link.reset();
        return false;
    }
    state.hasEnded = false;
    state.host = std::make_unique<NetHost>(state.link.get());
    state.client = std::make_unique<NetClient>(nullptr);
    state.host->Start();
    return true;
}

bool NetSession::StartClient(const std::string& address, int port) {
    if (state.client) return false;
    if (!OpenLink().Connect(address, port)) {
        Log::Warning("Could not connect to {}:{}", address, port);
        state.link.reset();
        return false;
    }
    state.hasEnded = false;
    state.client = std::make_unique<NetClient>(state.link.get());
    return true;
}

void NetSession::Stop() {
    hostHandlers.clear();
    clientHandlers.clear();
    if (!state.client) return;

    if (state.host) state.host->Stop();
    state.client->Stop();
    if (state.link) state.link->Flush();
    // Moving the sides out makes `Host` and `Client` return null at once, while a handler that
    // called this can still return into its side.
    state.stoppedSides.push_back(std::move(state.host));
    state.stoppedSides.push_back(std::move(state.client));
    state.farewellDeadline = Time::ExactReal() + FarewellSeconds;
    state.hasEnded = true;

    // The loop walks a detached map, so `objects` is already empty when `Unbind` runs and changes
    // to it cannot upset the iteration.
    for (const auto& [id, object] : std::exchange(objects, {})) {
        if (object) object->Unbind();
    }
}

NetHost* NetSession::Host() {
    return state.host.get();
}

NetClient* NetSession::Client() {
    return state.client.get();
}

void NetSession::LogWithoutSession(std::string_view line) {
    Log::Write(state.hasEnded ? Log::Level::Debug : Log::Level::Error, line);
}

NetObject* NetSession::FindObject(NetId id) {
    const auto found = objects.find(id);
    // The entry may outlast its object, in which case the reference gives null.
    NetObject* object = found == objects.end() ? nullptr : found->second.Get();
    return object && !object->GetObject().IsBeingDestroyed() ? object : nullptr;
}

std::vector<Ref<NetObject>> NetSession::LiveObjects() {
    std::vector<Ref<NetObject>> live;
    live.reserve(objects.size());
    for (const auto& [id, object] : objects) {
        if (object && !object->GetObject().IsBeingDestroyed()) live.push_back(object);
    }
    return live;
}

void NetSession::Deliver(const std::map<MessageId, Net::MessageHandler>& handlers, const ReceivedMessage& message) {
    const auto found = handlers.find(message.id);
    if (found == handlers.end()) throw WireError("nothing here handles that id");
    // A copy, because the handler may stop the session.
    const Net::MessageHandler handler = found->second;
    handler(message);
}

}  // namespace brambleton
