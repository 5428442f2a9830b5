#include "engine/net/session/host_replicator.h"

#include "engine/net/net_component.h"
#include "engine/net/net_object.h"
#include "engine/net/session/net_session.h"
#include "engine/scene/lifecycle/guard.h"
#include "engine/system/log.h"

namespace brambleton {
namespace {

bool LeavesAuthorityWithHost(const NetConnection* owner) {
    return !owner || owner->IsLocal();
}

}  // namespace

void HostReplicator::Spawn(NetObject& object) {
    if (object.id != 0) return Log::Error("{} is spawned already", object.GetObject().Path());
    if (object.sceneKey == 0 && object.GetObject().TemplateName().empty()) {
        return Log::Error("{} cannot be spawned: it is no copy of a template", object.GetObject().Path());
    }
    SendDespawns();
    object.Bind(++lastId);
    NetSession::objects[object.id] = &object;
    for (NetObject::Part& part : object.parts) part.state.TakeChanges(SyncedState::AllBits);
    for (NetConnection* connection : host.RemoteConnections()) SendSpawn(object, *connection);

    for (NetObject::Part& part : object.parts) part.state.RunHooks(SyncedState::AllBits);
    object.AnnounceSpawned(LeavesAuthorityWithHost(object.owner));
}

void HostReplicator::SetOwner(NetObject& object, NetConnection* owner) {
    NetConnection* former = std::exchange(object.owner, owner);
    if (object.id == 0 || former == owner) return;
    if (!LeavesAuthorityWithHost(former)) host.Send(*former, EncodeFrame(FrameId::Authority, object.id, false));
    if (!LeavesAuthorityWithHost(owner)) host.Send(*owner, EncodeFrame(FrameId::Authority, object.id, true));
    object.SetAuthority(LeavesAuthorityWithHost(owner));
}

void HostReplicator::SendEverything(NetConnection& connection) {
    for (const NetObject* object : NetSession::LiveObjects()) SendSpawn(*object, connection);
}

void HostReplicator::SendSpawn(const NetObject& object, NetConnection& connection) {
    const Object& carrier = object.GetObject();
    Guard(&object, "Spawning", [&] {
        SpawnRecord record{
            .id = object.id,
            .sceneKey = object.sceneKey,
            .templateName = object.sceneKey == 0 ? carrier.TemplateName() : "",
            .position = carrier.Position(),
            .rotation = carrier.Rotation(),
            .playerId = object.playerId,
            .ownPlayer = object.playerConnection.Get() == &connection,
            .authority = object.owner.Get() == &connection,
        };
        for (size_t part = 0; part < object.parts.size(); ++part) {
            record.states.push_back(object.WriteState(part, SyncedState::Form::Full));
        }
        host.Send(connection, EncodeFrame(FrameId::Spawn, record));
    });
}

void HostReplicator::SendDespawns() {
    std::erase_if(NetSession::objects, [&](const auto& entry) {
        const auto& [id, object] = entry;
        if (object && !object->GetObject().IsBeingDestroyed()) return false;
        host.SendToRemotes(EncodeFrame(FrameId::Despawn, id));
        return true;
    });
}

void HostReplicator::SendListChanges() {
    SendChanges(Variables::Lists);
}

void HostReplicator::SendAllChanges() {
    SendDespawns();
    SendChanges(Variables::All);
}

void HostReplicator::SendChanges(Variables variables) {
    // A hook may send a call, which would lead back here.
    if (std::exchange(sendingChanges, true)) return;
    for (const Ref<NetObject>& object : NetSession::LiveObjects()) {
        if (object) Guard(object, "Sending state", [&] { SendChanges(*object, variables); });
    }
    sendingChanges = false;
}

void HostReplicator::SendChanges(NetObject& object, Variables variables) {
    const Ref<NetObject> alive = &object;
    for (uint8_t part = 0; alive && part < object.parts.size(); ++part) {
        auto& [component, state] = object.parts[part];
        if (!component) continue;
        const uint32_t bits = state.TakeChanges(variables == Variables::All ? SyncedState::AllBits : state.ListBits());
        if (bits == 0) continue;
        const Bytes changes = object.WriteState(part, SyncedState::Form::Changes, bits);
        host.SendToRemotes(EncodeFrame(FrameId::State, StateRecord{object.id, part, {changes}}));
        state.RunHooks(bits);
    }
}

}  // namespace brambleton
