#include "engine/net/session/client_replicator.h"

#include "engine/assets/template.h"
#include "engine/net/net_component.h"
#include "engine/net/net_object.h"
#include "engine/net/session/net_session.h"
#include "engine/net/session/scene_objects.h"
#include "engine/net/transform_sync.h"

namespace brambleton {
namespace {

Ref<Object> MakeCopy(const SpawnRecord& record) {
    for (const auto& [prefix, handler] : NetSession::spawnHandlers) {
        if (handler && record.templateName.starts_with(prefix))
            return handler(record.templateName, record.position, record.rotation);
    }
    if (!Templates::Exists(record.templateName)) return nullptr;
    return Instantiate(Templates::Get(record.templateName), {.position = record.position, .rotation = record.rotation});
}

Ref<Object> WakeSceneObject(const SpawnRecord& record) {
    const Ref<Object> object = SceneObjects::Wake(record.sceneKey);
    if (!object) return nullptr;
    if (TransformSync* sync = object->Find<TransformSync>()) sync->Teleport(record.position, record.rotation);
    return object;
}

}  // namespace

void ClientReplicator::Spawn(ByteSpan payload) {
    const auto record = DecodeAs<SpawnRecord>(payload);
    if (record.id == 0 || NetSession::FindObject(record.id)) throw WireError("its net id is not free");
    const Ref<Object> carrier = record.sceneKey == 0 ? MakeCopy(record) : WakeSceneObject(record);
    if (!carrier)
        throw WireError(fmt::format("this peer cannot make object {} \"{}\"", record.id, record.templateName));

    NetObject& object = NetObject::Of(*carrier);
    object.playerId = record.playerId;
    object.ownPlayer = record.ownPlayer;
    object.authority = record.authority;
    object.Bind(record.id);
    NetSession::objects[record.id] = &object;

    for (size_t part = 0; part < record.states.size(); ++part)
        object.ReadState(part, SyncedState::Form::Full, record.states[part]);
    for (const NetObject::Part& part : object.parts) part.state.RunHooks(SyncedState::AllBits);
    object.AnnounceSpawned(record.authority);
}

void ClientReplicator::Despawn(ByteSpan payload) {
    const auto id = DecodeAs<NetId>(payload);
    NetObject* object = NetSession::FindObject(id);
    NetSession::objects.erase(id);
    if (object) object->GetObject().Destroy();
}

void ClientReplicator::SetAuthority(ByteSpan payload) {
    NetId id = 0;
    bool has = false;
    DecodePayload(payload, id, has);
    if (NetObject* object = NetSession::FindObject(id)) object->SetAuthority(has);
}

void ClientReplicator::UpdateState(ByteSpan payload) {
    const auto record = DecodeAs<StateRecord>(payload);
    NetObject* object = NetSession::FindObject(record.target);
    if (!object) return;
    const uint32_t bits = object->ReadState(record.part, SyncedState::Form::Changes, record.changes.bytes);
    object->parts[record.part].state.RunHooks(bits);
}

void ClientReplicator::UpdatePose(ByteSpan payload) {
    const auto record = DecodeAs<PoseRecord>(payload);
    if (TransformSync* sync = Net::Find<TransformSync>(record.target)) sync->Receive(record.sample);
}

}  // namespace brambleton
