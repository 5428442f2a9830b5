#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/objects/component.h"

namespace brambleton {

class FramedTcpClient;

/// Asks the relay server of the session, over its side channel, to add a player to the lobby's session directory or
/// to take one out: one enciphered request and one answer per connection.
class RelayClient : public Component {
public:
    /// Hears whether the relay did it, and its answer; false and nothing when the exchange ends without one.
    using Result = std::function<void(bool success, const std::string& response)>;

    /// Made on first use, on an object that is kept across scenes.
    static RelayClient& Instance();

    void AddOrRemoveMPSDPlayer(bool isAdding, const std::string& playerId, const std::string& playerName,
                               const std::string& xToken, const std::string& lobbyCode,
                               const std::string& gamesparksLobby, const std::string& secureDeviceAddress,
                               Result result);
    void DisconnectClient(FramedTcpClient* relayClient);

    void Describe(Fields& fields) override;

    /// Connections still open.
    int OpenConnections() const { return static_cast<int>(relayClients.size()); }

private:
    struct Exchange;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void OnConnected(Exchange& exchange);
    void OnData(Exchange& exchange, const std::vector<uint8_t>& payload);
    void OnDisconnected(Exchange& exchange);

    static inline RelayClient* instance = nullptr;
    std::vector<std::shared_ptr<Exchange>> relayClients;
};

}  // namespace brambleton
