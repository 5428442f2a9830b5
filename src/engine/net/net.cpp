/*
 * Forwards each free function to the process's one `NetSession`, whose host and client pointers
 * tell which role this peer has. Actions for the host alone fetch it through a helper that logs a
 * refusal, while queries quietly answer 0, -1, null, false or an empty list when their side is
 * absent. Handlers and the transport factory go into static members of the session, so setting
 * them needs no running host or client.
 */
#include "engine/net/net.h"

#include "engine/net/net_call.h"
#include "engine/net/net_object.h"
#include "engine/net/session/net_session.h"
#include "engine/system/log.h"

namespace brambleton::Net {
namespace {

// Logging does not stop the caller: it still gets null and has to test for it. `activity` ends the
// sentence, so "spawn" logs "Only the host can spawn".
NetHost* HostFor(std::string_view activity) {
    if (!IsHost()) NetSession::LogWithoutSession(fmt::format("Only the host can {}", activity));
    return NetSession::Host();
}

}  // namespace

bool StartLocalHost() {
    return NetSession::StartHost(std::nullopt);
}

bool StartHost(int port) {
    return NetSession::StartHost(port);
}

bool StartClient(const std::string& address, int port) {
    return NetSession::StartClient(address, port);
}

void Stop() {
    NetSession::Stop();
}

void SetTransportFactory(std::function<std::unique_ptr<Transport>()> factory) {
    NetSession::transportFactory = std::move(factory);
}

bool IsRunning() {
    return NetSession::Client() != nullptr;
}

bool IsHost() {
    return NetSession::Host() != nullptr;
}

bool IsConnected() {
    return IsRunning() && NetSession::Client()->IsConnected();
}

int ListeningPort() {
    return IsHost() ? NetSession::Host()->ListeningPort() : 0;
}

// A client that has started but is not yet connected also gets -1, since 0 is already the id of
// the host's own client.
int OwnConnectionId() {
    return IsConnected() ? NetSession::Client()->ConnectionId() : -1;
}

int RoundTripTime() {
    return IsRunning() ? NetSession::Client()->RoundTripTime() : 0;
}

const NetTraffic& Traffic() {
    return NetSession::traffic;
}

std::vector<Ref<NetConnection>> Connections() {
    return IsHost() ? NetSession::Host()->Connections() : std::vector<Ref<NetConnection>>();
}

void ChangeScene(const std::string& name) {
    if (NetHost* host = HostFor("change the scene")) host->ChangeScene(name);
}

void HandleOnHost(MessageId id, MessageHandler handler) {
    NetSession::hostHandlers[id] = std::move(handler);
}

void HandleOnClient(MessageId id, MessageHandler handler) {
    NetSession::clientHandlers[id] = std::move(handler);
}

void SendToHost(const NetMessage& message) {
    // The message is dropped here, not queued for a later session.
    if (!IsRunning())
        return NetSession::LogWithoutSession(fmt::format("Not connected: message {} was not sent", message.GetId()));
    if (auto frame = EncodeMessage(message.GetId(), message)) NetSession::Client()->Send(*frame);
}

void SendToAll(const NetMessage& message) {
    SendToAll(message.GetId(), message);
}

void SendToAll(MessageId id, const NetMessage& message) {
    // Looked up before encoding, so a peer that is not the host spends nothing on a frame.
    NetHost* host = HostFor("send to all");
    if (!host) return;
    if (auto frame = EncodeMessage(id, message)) host->SendToAll(*frame);
}

NetConnection* CommandSender() {
    return NetCall::Sender();
}

void Spawn(Object& object, NetConnection* owner) {
    NetHost* host = HostFor("spawn");
    if (!host) return;
    NetObject& netObject = NetObject::Of(object);
    // Ownership is set first, so that the object is spawned with its owner already known. A null
    // `owner` is not passed on and therefore does not clear one set earlier.
    if (owner) host->Replicator().SetOwner(netObject, owner);
    host->Replicator().Spawn(netObject);
}

void SetOwner(Object& object, NetConnection* owner) {
    if (NetHost* host = HostFor("move authority")) host->Replicator().SetOwner(NetObject::Of(object), owner);
}

Ref<NetConnection> OwnerOf(const Object& object) {
    const NetObject* netObject = object.Find<NetObject>();
    return netObject ? netObject->Owner() : nullptr;
}

bool HasAuthority(const Object& object) {
    const NetObject* netObject = object.Find<NetObject>();
    return netObject && netObject->HasAuthority();
}

NetId IdOf(const Object* object) {
    const NetObject* netObject = object ? object->Find<NetObject>().Get() : nullptr;
    return netObject ? netObject->Id() : 0;
}

Ref<Object> FindObject(NetId id) {
    const NetObject* netObject = NetSession::FindObject(id);
    return netObject ? &netObject->GetObject() : nullptr;
}

// A second handler for the same prefix replaces the first.
void SetSpawnHandler(const std::string& prefix, SpawnHandler handler) {
    NetSession::spawnHandlers[prefix] = std::move(handler);
}

}  // namespace brambleton::Net
