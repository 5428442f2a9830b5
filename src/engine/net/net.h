#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/net_id.h"
#include "engine/scene/objects/object.h"

namespace brambleton {

class NetConnection;
class NetMessage;
class Transport;
struct ReceivedMessage;

/// What has passed through transports since start-up, without their own overhead.
struct NetTraffic {
    int64_t bytesSent = 0;
    int64_t bytesReceived = 0;
    int64_t packetsSent = 0;
    int64_t packetsReceived = 0;
};

/// This process's one session; see docs/engine/networking.md. A host is a server together with a client of its own.
namespace Net {

// Session. Each start fails if a session is running.

/// Nothing listens: couch play.
bool StartLocalHost();

/// Port 0 takes any free one.
bool StartHost(int port);

/// The lobby hears `OnConnected` or `OnConnectionLost` later.
bool StartClient(const std::string& address, int port);

/// Delivers what was sent, hangs up, and forgets net ids and message handlers. Objects stay, and no hook runs.
void Stop();

/// Chooses how later sessions reach their peers; an empty one restores direct ENet.
void SetTransportFactory(std::function<std::unique_ptr<Transport>()> factory);

/// From a start until `Stop`, also after the host was lost.
bool IsRunning();
bool IsHost();

/// Whether this peer's client can send now.
bool IsConnected();

/// 0 unless this peer listens.
int ListeningPort();

/// The id that the host has for this peer: 0 on the host itself, -1 while not connected.
int OwnConnectionId();

/// To the host, in milliseconds; 0 on the host.
int RoundTripTime();
const NetTraffic& Traffic();

/// On the host, in order of arrival, its own first. Empty elsewhere.
std::vector<Ref<NetConnection>> Connections();

/// Host only. Every peer loads the scene; what the host sends from now on waits on each peer until it has.
void ChangeScene(const std::string& name);

// Messages. One that does not fit a frame is logged and not sent.

using MessageHandler = std::function<void(const ReceivedMessage&)>;

/// For what clients send. The host's own client reaches the handler at once.
void HandleOnHost(MessageId id, MessageHandler handler);

/// For what the host sends. It is always called from the pump.
void HandleOnClient(MessageId id, MessageHandler handler);

void SendToHost(const NetMessage& message);

/// Host only; its own client is included. `NetConnection::Send` reaches a single peer.
void SendToAll(const NetMessage& message);
void SendToAll(MessageId id, const NetMessage& message);

/// In the body of a command: the remote connection that sent it, or null if the host called it.
NetConnection* CommandSender();

// Objects

/// Host only. Has every peer make this copy of a template, with its pose and its synchronised state as they are now.
/// Destroying it on the host destroys it everywhere.
void Spawn(Object& object, NetConnection* owner = nullptr);

/// Host only. Moves authority to a connection, or with null back to the host.
void SetOwner(Object& object, NetConnection* owner);

/// Known only on the host.
Ref<NetConnection> OwnerOf(const Object& object);
bool HasAuthority(const Object& object);

/// 0 for null and for what is not spawned.
NetId IdOf(const Object* object);
Ref<Object> FindObject(NetId id);

template <class T>
Ref<T> Find(NetId id) {
    const Object* object = FindObject(id);
    return object ? object->Find<T>() : nullptr;
}

/// Makes a client's copy of a spawned object, or answers with nothing.
using SpawnHandler = std::function<Ref<Object>(const std::string& templateName, Vec3 position, Quat rotation)>;

/// For templates that the game derives at run time and whose names begin with `prefix`. It lasts across sessions.
void SetSpawnHandler(const std::string& prefix, SpawnHandler handler);

}  // namespace Net
}  // namespace brambleton
