#include "engine/net/session/net_host.h"

#include "engine/net/net_call.h"
#include "engine/net/net_lobby.h"
#include "engine/net/net_object.h"
#include "engine/net/session/net_session.h"
#include "engine/net/session/scene_objects.h"
#include "engine/net/transform_sync.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"

namespace brambleton {
namespace {

/// How long a peer that has connected has to greet. On a line whose jitter reorders datagrams the greeting often
/// overtakes the last datagram of the connection's handshake and is thrown away; it is sent again half a second
/// later, each resend waiting twice as long as the one before, up to 2 s. Where one datagram in ten is lost, 5 s held
/// only three more tries, and now and then a client that did everything right was turned away.
constexpr double GreetingSeconds = 10;

template <class Action>
void TellLobby(Action action) {
    if (NetLobby* lobby = NetLobby::Current()) Guard(lobby, "A lobby hook", [&] { action(*lobby); });
}

}  // namespace

void NetHost::Start() {
    NetConnection& own = *connections.emplace_back(std::make_unique<NetConnection>(0));
    TellLobby([](NetLobby& lobby) { lobby.OnHostStarted(); });
    Admit(own);
    SceneObjects::SpawnAll();
    Scene::Loaded.Connect(*this, [](const std::string&) { SceneObjects::SpawnAll(); });
}

void NetHost::Stop() {
    stopped = true;
    Scene::Loaded.Disconnect(*this);
    for (const auto& connection : connections) {
        if (!connection->IsLocal()) link->Disconnect(connection->Id());
        connection->joined = false;
    }
    link = nullptr;
}

void NetHost::Pump() {
    if (!link) return;
    for (const Transport::Event& event : link->Poll()) {
        if (!stopped) Handle(event);
    }
    DropSilentAndLeaving();
}

int NetHost::ListeningPort() const {
    return link ? link->GetTransport().ListeningPort() : 0;
}

int NetHost::RoundTripTime(const NetConnection& connection) const {
    return link && !connection.IsLocal() ? link->GetTransport().RoundTripTime(connection.Id()) : 0;
}

std::optional<uint16_t> NetHost::MachineNumber(const NetConnection& connection) const {
    if (!link || connection.IsLocal()) return std::nullopt;
    return link->GetTransport().MachineNumber(connection.Id());
}

std::vector<Ref<NetConnection>> NetHost::Connections() const {
    std::vector<Ref<NetConnection>> joined;
    for (const auto& connection : connections) {
        if (connection->joined) joined.push_back(connection.get());
    }
    return joined;
}

std::vector<Ref<NetConnection>> NetHost::RemoteConnections() const {
    std::vector<Ref<NetConnection>> remote = Connections();
    std::erase_if(remote, [](const NetConnection* connection) { return connection->IsLocal(); });
    return remote;
}

bool NetHost::HasRemotes() const {
    return std::ranges::any_of(connections, [](const auto& connection) { return !connection->IsLocal(); });
}

NetConnection* NetHost::FindConnection(int id) const {
    const auto found = std::ranges::find(connections, id, &NetConnection::Id);
    return found == connections.end() ? nullptr : found->get();
}

void NetHost::Send(NetConnection& connection, ByteSpan frame, Delivery delivery) {
    if (!connection.joined) return;
    if (connection.IsLocal()) {
        NetSession::Client()->Enqueue(frame);
    } else {
        link->Send(connection.Id(), frame, delivery);
    }
}

void NetHost::SendToRemotes(ByteSpan frame, Delivery delivery, const NetConnection* except) {
    for (const auto& connection : connections) {
        if (!connection->IsLocal() && connection.get() != except) Send(*connection, frame, delivery);
    }
}

void NetHost::SendToAll(ByteSpan frame) {
    replicator.SendListChanges();
    for (const auto& connection : connections) Send(*connection, frame);
}

void NetHost::Handle(const Transport::Event& event) {
    switch (event.kind) {
        case Transport::Event::Kind::Connected:
            connections.push_back(std::make_unique<NetConnection>(event.peer));
            connections.back()->greetingDeadline = Time::ExactReal() + GreetingSeconds;
            break;
        case Transport::Event::Kind::Received:
            if (NetConnection* sender = FindConnection(event.peer)) Receive(*sender, event.packet);
            break;
        case Transport::Event::Kind::Disconnected: Drop(event.peer); break;
    }
}

void NetHost::DropSilentAndLeaving() {
    std::vector<int> leaving;
    for (const auto& connection : connections) {
        if (!stopped && !connection->joined && Time::ExactReal() > connection->greetingDeadline) {
            Log::Warning("Peer {} connected and stayed silent", connection->Id());
            connection->Disconnect();
        }
        if (connection->leaving) leaving.push_back(connection->Id());
    }
    for (int id : leaving) Drop(id);
}

void NetHost::Drop(int connectionId) {
    const auto found = std::ranges::find(connections, connectionId, &NetConnection::Id);
    if (stopped || found == connections.end()) return;
    const std::unique_ptr<NetConnection> connection = std::move(*found);
    connections.erase(found);
    link->Disconnect(connectionId);
    if (!std::exchange(connection->joined, false)) return;

    TellLobby([&](NetLobby& lobby) { lobby.OnConnectionDropped(*connection); });
    TellLobby([&](NetLobby& lobby) { lobby.DestroyPlayersOf(*connection); });
    for (const Ref<Object>& object : connection->OwnedObjects()) {
        if (object) replicator.SetOwner(NetObject::Of(*object), nullptr);
    }
}

void NetHost::ReceiveFromOwnClient(ByteSpan frame) {
    Receive(*connections.front(), frame);
}

void NetHost::Receive(NetConnection& sender, ByteSpan packet) {
    for (const NetFrame& frame : SplitPacket(packet)) {
        if (stopped || sender.leaving) return;
        GuardFrame(frame, sender.Id(), [&] { sender.joined ? Dispatch(sender, frame) : Greet(sender, frame); });
    }
}

void NetHost::Dispatch(NetConnection& sender, const NetFrame& frame) {
    switch (static_cast<FrameId>(frame.id)) {
        case FrameId::Command: return RunCommand(sender, frame.payload);
        case FrameId::RemoteCall: throw WireError(fmt::format("RPC {} called on server.", NameOfCall(frame.payload)));
        case FrameId::Pose: return RelayPose(sender, frame.payload);
        case FrameId::AddPlayer: return AddPlayer(sender, DecodeAs<int>(frame.payload));
        case FrameId::RemovePlayer: return RemovePlayer(sender, DecodeAs<int>(frame.payload));
        case FrameId::SceneLoaded: return NoteSceneLoaded(sender, DecodeAs<uint32_t>(frame.payload));
        default: return NetSession::Deliver(NetSession::hostHandlers, {frame.id, &sender, frame.payload});
    }
}

void NetHost::Greet(NetConnection& sender, const NetFrame& frame) {
    // Whatever is wrong with the greeting, the peer is out.
    sender.Disconnect();
    if (static_cast<FrameId>(frame.id) != FrameId::Hello) throw WireError("it came before the greeting");
    int version = 0;
    uint32_t fingerprint = 0;
    DecodePayload(frame.payload, version, fingerprint);
    if (version != ProtocolVersion || fingerprint != NetCall::Fingerprint())
        throw WireError("the peer runs another version");
    if (!IsOpenToPlayers()) return Log::Info("Peer {} was turned away: the session is not in its lobby", sender.Id());

    sender.leaving = false;
    Admit(sender);
}

void NetHost::Admit(NetConnection& connection) {
    // Later changes are found by comparing with what was last sent, which must be what the newcomer starts from.
    replicator.SendAllChanges();
    if (stopped) return;
    connection.joined = true;
    connection.loadedScene = sceneChanges;
    Send(connection, EncodeFrame(FrameId::Welcome, connection.Id(), Scene::Name()));
    if (!connection.IsLocal()) replicator.SendEverything(connection);
    Send(connection, EncodeFrame(FrameId::Joined));
    TellLobby([&](NetLobby& lobby) { lobby.OnConnectionArrived(connection); });
}

void NetHost::RunCommand(NetConnection& sender, ByteSpan payload) {
    const auto record = DecodeAs<CallRecord>(payload);
    const NetCall* call = NetCall::Find(record.hash);
    if (!call) throw WireError(fmt::format("no command has the hash {:#x}", record.hash));
    if (call->GetKind() != NetCall::Kind::Command) throw WireError(fmt::format("{} is the host's alone", call->Name()));
    if (record.arguments.bytes.size() > NetCall::MaxCommandBytes) throw WireError("its arguments are too long");

    const NetObject* object = NetSession::FindObject(record.target);
    if (!object) return Log::Debug("{} came for object {}, which is gone", call->Name(), record.target);
    if (!object->TakesCommandsFrom(sender)) {
        throw WireError(fmt::format("it has no right to send {} to object {}", call->Name(), record.target));
    }
    NetComponent* target = object->FindTarget(*call);
    if (!target) throw WireError(fmt::format("object {} has no {}", record.target, call->Name()));
    NetReader arguments(record.arguments.bytes);
    call->Receive(*target, arguments, &sender);
}

void NetHost::RelayPose(NetConnection& sender, ByteSpan payload) {
    auto record = DecodeAs<PoseRecord>(payload);
    const NetObject* object = NetSession::FindObject(record.target);
    // Samples are still under way for a moment after an object goes or changes hands.
    if (!object || object->Owner().Get() != &sender) return;
    TransformSync* sync = object->Find<TransformSync>();
    if (!sync) throw WireError("the object's pose is not synchronised");

    record.sample.sender = sender.Id();
    sync->Receive(record.sample);
    SendToRemotes(EncodeFrame(FrameId::Pose, record), record.reliable ? Delivery::Reliable : Delivery::Droppable,
                  &sender);
}

void NetHost::AddPlayer(NetConnection& sender, int playerId) {
    NetLobby* lobby = NetLobby::Current();
    if (!lobby || !IsOpenToPlayers() || !lobby->SeatPlayer(sender, playerId))
        Send(sender, EncodeFrame(FrameId::PlayerRefused));
}

void NetHost::RemovePlayer(NetConnection& sender, int playerId) {
    TellLobby([&](NetLobby& lobby) { lobby.TakeOutPlayer(sender, playerId); });
}

bool NetHost::IsOpenToPlayers() const {
    const NetLobby* lobby = NetLobby::Current();
    return pendingSceneChanges == 0 && (!lobby || lobby->IsInLobbyScene());
}

void NetHost::ChangeScene(const std::string& name) {
    if (!Scene::Exists(name)) return Log::Error("The session cannot change to \"{}\": there is no such scene", name);
    ++pendingSceneChanges;
    SendToRemotes(EncodeFrame(FrameId::LoadScene, name));
    Scene::Load(name, [self = Ref<NetHost>(this)](bool loaded) {
        if (self && !self->stopped && --self->pendingSceneChanges == 0 && loaded) self->SettleScene();
    });
}

void NetHost::SettleScene() {
    TellLobby([](NetLobby& lobby) {
        if (lobby.IsInLobbyScene()) lobby.DestroyGamePlayers();
        lobby.OnHostSceneChanged(Scene::Name());
    });
    replicator.SendDespawns();
    SendToAll(EncodeFrame(FrameId::SceneSettled, ++sceneChanges));
}

void NetHost::NoteSceneLoaded(NetConnection& sender, uint32_t number) {
    if (pendingSceneChanges > 0 || number != sceneChanges || sender.loadedScene == number) return;
    sender.loadedScene = number;
    TellLobby([&](NetLobby& lobby) {
        if (!lobby.IsInLobbyScene()) lobby.MakeGamePlayers(sender);
    });
}

}  // namespace brambleton
