#include "engine/net/net_object.h"

#include "engine/net/net_call.h"
#include "engine/net/net_component.h"
#include "engine/net/net_connection.h"
#include "engine/scene/lifecycle/guard.h"

namespace brambleton {

REGISTER_COMPONENT(NetObject);

NetObject& NetObject::Of(Object& object) {
    NetObject* found = object.Find<NetObject>();
    return found ? *found : *object.Add<NetObject>();
}

void NetObject::Describe(Fields& fields) {
    fields.Optional("playerHasAuthority", playerHasAuthority);
}

bool NetObject::TakesCommandsFrom(const NetConnection& connection) const {
    return owner.Get() == &connection || playerConnection.Get() == &connection;
}

void NetObject::MakePlayerOf(NetConnection& connection, int newPlayerId) {
    playerConnection = &connection;
    playerId = newPlayerId;
    ownPlayer = connection.IsLocal();
    if (playerHasAuthority) owner = &connection;
    for (NetComponent* component : FindAll<NetComponent>()) component->netObject = this;
}

NetComponent* NetObject::FindTarget(const NetCall& call) const {
    for (const Part& part : parts) {
        if (part.component && call.Accepts(*part.component)) return part.component;
    }
    return nullptr;
}

void NetObject::Bind(NetId newId) {
    id = newId;
    parts.clear();
    for (NetComponent* component : FindAll<NetComponent>()) {
        component->netObject = this;
        component->DescribeSynced(parts.emplace_back(Part{component}).state);
    }
    if (playerId >= 0) GetObject().KeepAcrossScenes();
}

void NetObject::Unbind() {
    id = 0;
    authority = false;
}

void NetObject::AnnounceSpawned(bool withAuthority) {
    authority = withAuthority;
    Notify(&NetComponent::OnSpawned);
    if (withAuthority && authority) Notify(&NetComponent::OnAuthorityGained);
}

void NetObject::SetAuthority(bool has) {
    if (std::exchange(authority, has) == has) return;
    Notify(has ? &NetComponent::OnAuthorityGained : &NetComponent::OnAuthorityLost);
}

void NetObject::Notify(void (NetComponent::*hook)()) {
    for (const Ref<NetComponent>& component : FindAll<NetComponent>()) {
        if (component) Guard(component, "A network hook", [&] { (component.Get()->*hook)(); });
    }
}

Bytes NetObject::WriteState(size_t part, SyncedState::Form form, uint32_t bits) const {
    NetWriter writer;
    if (const NetComponent* component = parts[part].component) {
        component->WriteStateHead(writer);
        parts[part].state.Write(writer, form, bits);
    }
    return writer.Take();
}

uint32_t NetObject::ReadState(size_t part, SyncedState::Form form, ByteSpan bytes) {
    if (part >= parts.size()) throw WireError("it holds the state of a component that the object lacks");
    auto& [component, state] = parts[part];
    if (!component || bytes.empty()) return 0;

    NetReader reader(bytes);
    component->ReadStateHead(reader);
    NetReader rehearsal = reader;
    state.Check(rehearsal, form);
    rehearsal.ExpectEnd();
    return state.Read(reader, form);
}

}  // namespace brambleton
