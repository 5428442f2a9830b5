#include "engine/net/session/net_client.h"

#include "engine/net/net_call.h"
#include "engine/net/net_lobby.h"
#include "engine/net/net_object.h"
#include "engine/net/session/client_replicator.h"
#include "engine/net/session/net_session.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"

namespace brambleton {
namespace {

constexpr double WelcomeSeconds = 15;

}  // namespace

NetClient::NetClient(PacketLink* link)
    : link(link),
      status(link ? Status::Connecting : Status::Connected),
      welcomeDeadline(Time::ExactReal() + WelcomeSeconds) {}

void NetClient::Stop() {
    if (link && hostPeer) link->Disconnect(*hostPeer);
    hostPeer.reset();
    status = Status::Ended;
}

int NetClient::RoundTripTime() const {
    return hostPeer ? link->GetTransport().RoundTripTime(*hostPeer) : 0;
}

void NetClient::Send(ByteSpan frame, Delivery delivery) {
    if (!IsConnected()) {
        Log::Write(status == Status::Ended ? Log::Level::Debug : Log::Level::Error, "Not connected: nothing was sent");
    } else if (link) {
        link->Send(*hostPeer, frame, delivery);
    } else {
        NetSession::Host()->ReceiveFromOwnClient(frame);
    }
}

void NetClient::Enqueue(ByteSpan packet) {
    for (const NetFrame& frame : SplitPacket(packet))
        inbox.push_back({frame.id, Bytes(frame.payload.begin(), frame.payload.end())});
}

void NetClient::Pump() {
    if (link) PollLink();

    // What the host's own client queues meanwhile waits for the next pump.
    for (size_t due = inbox.size(); due > 0 && !loadingScene && status != Status::Ended; --due) {
        const QueuedFrame queued = std::move(inbox.front());
        inbox.pop_front();
        const NetFrame frame{queued.id, queued.payload};
        GuardFrame(frame, 0, [&] { Dispatch(frame); });
    }

    const bool neverAnswered = status == Status::Connecting && Time::ExactReal() > welcomeDeadline;
    if (neverAnswered || (hostIsGone && inbox.empty())) LoseHost();
}

void NetClient::PollLink() {
    for (const Transport::Event& event : link->Poll()) {
        if (status == Status::Ended) return;
        switch (event.kind) {
            case Transport::Event::Kind::Connected:
                hostPeer = event.peer;
                link->Send(event.peer, EncodeFrame(FrameId::Hello, ProtocolVersion, NetCall::Fingerprint()),
                           Delivery::Reliable);
                break;
            case Transport::Event::Kind::Received:
                if (hostPeer == event.peer) Enqueue(event.packet);
                break;
            case Transport::Event::Kind::Disconnected: hostIsGone = true; break;
        }
    }
}

void NetClient::Dispatch(const NetFrame& frame) {
    switch (static_cast<FrameId>(frame.id)) {
        case FrameId::Welcome: return TakeWelcome(frame.payload);
        case FrameId::Joined: return TellLobby(&NetLobby::OnEnteredLobby);
        case FrameId::PlayerRefused: return TellLobby(&NetLobby::OnAddPlayerFailed);
        case FrameId::LoadScene: return LoadScene(DecodeAs<std::string>(frame.payload));
        case FrameId::SceneSettled:
            if (IsConnected()) Send(EncodeFrame(FrameId::SceneLoaded, DecodeAs<uint32_t>(frame.payload)));
            return TellLobby(&NetLobby::OnClientSceneChanged);
        case FrameId::RemoteCall: return RunRemoteCall(frame.payload);
        case FrameId::Command: throw WireError(fmt::format("Command {} called on client.", NameOfCall(frame.payload)));
        case FrameId::Spawn: return ClientReplicator::Spawn(frame.payload);
        case FrameId::Despawn: return ClientReplicator::Despawn(frame.payload);
        case FrameId::Authority: return ClientReplicator::SetAuthority(frame.payload);
        case FrameId::State: return ClientReplicator::UpdateState(frame.payload);
        case FrameId::Pose: return ClientReplicator::UpdatePose(frame.payload);
        default: return NetSession::Deliver(NetSession::clientHandlers, {frame.id, nullptr, frame.payload});
    }
}

void NetClient::TakeWelcome(ByteSpan payload) {
    if (link && status != Status::Connecting) throw WireError("it has been welcomed before");
    int id = 0;
    std::string scene;
    DecodePayload(payload, id, scene);
    connectionId = id;
    status = Status::Connected;
    TellLobby(&NetLobby::OnConnected);
    if (link && IsConnected() && scene != Scene::Name()) LoadScene(scene);
}

void NetClient::LoadScene(const std::string& name) {
    if (!Scene::Exists(name)) {
        Log::Warning("The host is in a scene that this peer does not have");
        return LoseHost();
    }
    loadingScene = true;
    Scene::Load(name, [self = Ref<NetClient>(this)](bool loaded) {
        if (!self) return;
        self->loadingScene = false;
        if (loaded) return;
        self->inbox.clear();
        self->hostIsGone = true;
    });
}

void NetClient::RunRemoteCall(ByteSpan payload) {
    const auto record = DecodeAs<CallRecord>(payload);
    const NetCall* call = NetCall::Find(record.hash);
    if (!call || call->GetKind() != NetCall::Kind::RemoteCall) {
        throw WireError(fmt::format("no remote call has the hash {:#x}", record.hash));
    }
    const NetObject* object = NetSession::FindObject(record.target);
    if (!object) return Log::Debug("{} came for object {}, which is gone", call->Name(), record.target);
    NetComponent* target = object->FindTarget(*call);
    if (!target) throw WireError(fmt::format("object {} has no {}", record.target, call->Name()));
    NetReader arguments(record.arguments.bytes);
    call->Receive(*target, arguments, nullptr);
}

void NetClient::LoseHost() {
    if (status == Status::Ended) return;
    Stop();
    TellLobby(&NetLobby::OnConnectionLost);
}

void NetClient::TellLobby(void (NetLobby::*hook)()) {
    if (NetLobby* lobby = NetLobby::Current()) Guard(lobby, "A lobby hook", [&] { (lobby->*hook)(); });
}

}  // namespace brambleton
