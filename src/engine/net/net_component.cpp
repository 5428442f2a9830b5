/*
 * Answers a component's questions about id, authority and player from its `NetObject`, and with 0,
 * false, null or -1 while it has none.
 */
#include "engine/net/net_component.h"

#include "engine/net/net_object.h"

namespace brambleton {

NetId NetComponent::GetNetId() const {
    return netObject ? netObject->Id() : 0;
}

bool NetComponent::HasAuthority() const {
    return netObject && netObject->HasAuthority();
}

bool NetComponent::IsOwnPlayer() const {
    return netObject && netObject->IsOwnPlayer();
}

Ref<NetConnection> NetComponent::PlayerConnection() const {
    return netObject ? netObject->PlayerConnection() : nullptr;
}

int NetComponent::PlayerId() const {
    return netObject ? netObject->PlayerId() : -1;
}

}  // namespace brambleton
