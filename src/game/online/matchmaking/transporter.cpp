#include "game/online/matchmaking/transporter.h"

#include "engine/net/net.h"
#include "engine/net/transport/enet_transport.h"
#include "engine/net/transport/relay_transport.h"
#include "engine/system/log.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/online/matchmaking/server_connection_data.h"

namespace brambleton {

Transporter& Transporter::Instance() {
    static Transporter transporter;
    return transporter;
}

void Transporter::Initialize() {
    if (installed || Net::IsRunning()) return;
    installed = true;
    Net::SetTransportFactory([this]() -> std::unique_ptr<Transport> {
        GameSettings& settings = GameSettings::GetInstance();
        // Only a relay names the machines of a session; what an earlier one said is no longer true.
        settings.matchInfo.reset();
        const MatchmakingLobby* lobby = Matchmaker::IsInstantiated() ? Matchmaker::CurrentMatchmakingLobby() : nullptr;
        // Only a relayed lobby is asked for its code: a connection by address has a record that holds none.
        const bool relayed = settings.UseRelay && settings.RelayServerConnectionData && lobby;
        const std::string code = relayed ? lobby->GetLobbyCode() : "";
        if (code.empty()) {
            status.reset();
            return MakeEnetTransport();
        }
        const ServerConnectionData& server = *settings.RelayServerConnectionData;
        Log::Info("[Net] Going through the relay at {}:{} in room {}", server.ip, server.port, code);
        status = std::make_shared<RelayStatus>();
        status->onRoomNumber = [](uint16_t number) {
            GameSettings::GetInstance().matchInfo = OnlineOptions::MatchInfo{.nodeId = number};
        };
        return MakeRelayTransport(RelayRoute{server.ip, server.port, code}, status);
    });
}

bool Transporter::AwaitingHostAddress() const {
    return status && !status->ended && status->hosting && !status->addressKnown;
}

bool Transporter::LostRelay() const {
    return status && !status->ended && status->lost;
}

}  // namespace brambleton
