#include "engine/net/net_lobby_member.h"

#include "engine/net/net_lobby.h"
#include "engine/net/session/net_session.h"

namespace brambleton {

REGISTER_COMPONENT(NetLobbyMember);

void NetLobbyMember::RemovePlayer() {
    NetLobby* lobby = NetLobby::Current();
    if (!lobby) return;
    if (NetConnection* connection = PlayerConnection()) {
        lobby->TakeOutPlayer(*connection, PlayerId());
    } else if (IsOwnPlayer()) {
        lobby->RemovePlayer(PlayerId());
    }
}

// The head is a mark that the rest follows, the slot, and a ready flag that this lobby never raises.
void NetLobbyMember::WriteStateHead(NetWriter& writer) const {
    writer.Write(1, static_cast<uint8_t>(slot), false);
}

void NetLobbyMember::ReadStateHead(NetReader& reader) {
    if (reader.Next<int>() == 0) return;
    const int received = reader.Next<uint8_t>();
    reader.Next<bool>();
    if (received >= NetLobby::SlotCount) throw WireError("it names a slot that the lobby lacks");
    slot = received;
    if (NetLobby* lobby = NetLobby::Current()) lobby->slots[slot] = this;
}

}  // namespace brambleton
