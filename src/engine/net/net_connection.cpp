/*
 * Answers what the host knows of a connection and sends to it. Round trip time and machine number
 * come from the running host, and are 0 and none without one. Players and owned objects are
 * gathered anew at each call, into lists that the caller may keep or change.
 */
#include "engine/net/net_connection.h"

#include "engine/net/net_lobby_member.h"
#include "engine/net/net_object.h"
#include "engine/net/session/net_session.h"

namespace brambleton {

Ref<Object> NetPlayer::Current() const {
    if (gamePlayer && !gamePlayer->IsBeingDestroyed()) return gamePlayer;
    if (member && !member->GetObject().IsBeingDestroyed()) return &member->GetObject();
    return nullptr;
}

int NetConnection::RoundTripTime() const {
    return NetSession::Host() ? NetSession::Host()->RoundTripTime(*this) : 0;
}

std::optional<uint16_t> NetConnection::MachineNumber() const {
    return NetSession::Host() ? NetSession::Host()->MachineNumber(*this) : std::nullopt;
}

std::vector<NetPlayer> NetConnection::Players() const {
    // Filters a copy; the stored entries stay until `NetLobby::SeatPlayer` writes the filtered
    // list back.
    std::vector<NetPlayer> present = players;
    std::erase_if(present, [](const NetPlayer& player) { return !player.Current(); });
    return present;
}

std::vector<Ref<Object>> NetConnection::OwnedObjects() const {
    std::vector<Ref<Object>> owned;
    for (NetObject* object : NetSession::LiveObjects()) {
        if (object->Owner().Get() == this) owned.push_back(&object->GetObject());
    }
    return owned;
}

void NetConnection::Send(const NetMessage& message) {
    NetHost* host = NetSession::Host();
    const std::optional<Bytes> frame = EncodeMessage(message.GetId(), message);
    if (!host || !frame) return;
    // Goes first, so that the message does not overtake list changes made before it.
    host->Replicator().SendListChanges();
    host->Send(*this, *frame);
}

}  // namespace brambleton
