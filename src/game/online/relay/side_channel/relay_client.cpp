/*
 * Carries out each request to add or remove a player as one exchange on its own TCP connection:
 * connect, send one enciphered JSON text, take one answer, close. AddOrRemoveMPSDPlayer sets up
 * the handlers and begins the connection, and OnUpdate ticks the connections in relayClients. The
 * result callback is emptied as it is called, so OnData reports an answer and OnDisconnected
 * reports failure only if nothing was reported before. An exchange stays in relayClients until
 * OnDisconnected erases it or the component is destroyed.
 */
#include "game/online/relay/side_channel/relay_client.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/fields.h"
#include "engine/system/log.h"
#include "game/online/matchmaking/relay_constants.h"
#include "game/online/relay/relay_logger.h"
#include "game/online/relay/side_channel/framed_tcp_client.h"
#include "game/online/relay/side_channel/relay_messages.h"
#include "game/online/relay/side_channel_codec.h"

namespace brambleton {

REGISTER_COMPONENT(RelayClient);

namespace {

// Handed to the Tick of each connection on each update, so it applies per connection and not to
// the list as a whole.
constexpr int EventsPerTick = 100;

void Say(const std::string& line) {
    Logger::Log(line, "RelayClient", Logger::ConsoleColor::Yellow);
}

}  // namespace

/// One request and its answer, on a connection of its own.
struct RelayClient::Exchange {
    // Also the name of the operation, which an answer must repeat to be accepted.
    std::string id;
    MPSDRequestMessage request;
    // Empty once it has been called, which is how the handlers know that the caller has been told.
    Result result;
    std::unique_ptr<FramedTcpClient> connection;
};

RelayClient& RelayClient::Instance() {
    // The return below relies on OnCreate having set the pointer by the time Add returns.
    if (!instance) Object::Create("RelayClient")->Add<RelayClient>();
    return *instance;
}

void RelayClient::Describe(Fields&) {}

void RelayClient::OnCreate() {
    // A second component destroys its own object and leaves the first one in charge.
    if (instance) return GetObject().Destroy();
    instance = this;
    GetObject().KeepAcrossScenes();
}

void RelayClient::OnDestroy() {
    // A duplicate turned away by OnCreate must not clear the pointer to the first.
    if (instance == this) instance = nullptr;
    relayClients.clear();
}

void RelayClient::AddOrRemoveMPSDPlayer(bool isAdding, const std::string& playerId, const std::string& playerName,
                                        const std::string& xToken, const std::string& lobbyCode,
                                        const std::string& gamesparksLobby, const std::string& secureDeviceAddress,
                                        Result result) {
    const std::string id = isAdding ? "AddPlayerToMPSD" : "RemovePlayerFromMPSD";
    Say(fmt::format("[ID = {}] {} player {} MPSD...", id, isAdding ? "Adding" : "Removing", isAdding ? "to" : "from"));
    try {
        const std::string address = RelayConstants::SERVER_ADDRESS();
        if (address.empty()) throw std::runtime_error("no relay server is known for this session");
        auto exchange = std::make_shared<Exchange>();
        exchange->id = id;
        exchange->request = MPSDRequestMessage(id);
        exchange->request.PlayerID = playerId;
        exchange->request.PlayerName = playerName;
        exchange->request.XToken = xToken;
        exchange->request.LobbyCode = lobbyCode;
        exchange->request.GamesparksLobby = gamesparksLobby;
        exchange->request.SecureDeviceAddress = secureDeviceAddress;
        exchange->result = std::move(result);
        exchange->connection = std::make_unique<FramedTcpClient>(RelayConstants::MAX_MESSAGE_SIZE);
        // The handlers keep a plain pointer, because a shared one would make a cycle: the exchange
        // owns the connection, which owns the handlers. They are therefore valid only while the
        // exchange lives.
        Exchange* held = exchange.get();
        exchange->connection->OnConnected = [this, held] { OnConnected(*held); };
        exchange->connection->OnData = [this, held](const std::vector<uint8_t>& payload) { OnData(*held, payload); };
        exchange->connection->OnDisconnected = [this, held] { OnDisconnected(*held); };
        // The handlers are in place before the connection begins, so no event can be missed. The
        // exchange joins the list only afterwards; if this throws, its last owner goes and the
        // connection is freed with it.
        if (!exchange->connection->Connect(address, RelayConstants::SERVER_PORT()))
            throw std::runtime_error("the connection could not begin");
        relayClients.push_back(std::move(exchange));
    } catch (const std::exception& failure) {
        Say(fmt::format("[ID = {}] Caught exception: {}", id, failure.what()));
        Log::Error("The side channel could not start: {}", failure.what());
    }
}

void RelayClient::DisconnectClient(FramedTcpClient* relayClient) {
    if (relayClient && relayClient->Connected()) relayClient->Disconnect();
}

void RelayClient::OnConnected(Exchange& exchange) {
    Say(fmt::format("[ID = {}] Connected to Server", exchange.id));
    const std::string json = exchange.request.ToString();
    const std::optional<std::string> enciphered = CryptoEngine::AesEncrypt(json, RelayConstants::CRYPTO_KEY());
    // The codec gives nothing for any failure, such as a key of the wrong length. Closing leaves
    // the result uncalled, for OnDisconnected to report as false.
    if (!enciphered || enciphered->empty()) return DisconnectClient(exchange.connection.get());
    const std::vector<uint8_t> bytes(enciphered->begin(), enciphered->end());
    exchange.connection->Send(bytes);
    Say(fmt::format("[ID = {}] Sent a request of {} characters, {} in Base64, {} bytes", exchange.id, json.size(),
                    enciphered->size(), bytes.size()));
}

// The first payload ends the exchange whatever it holds. One that cannot be deciphered, is not a
// JSON object or carries another ID is dropped, and the caller then hears false from
// OnDisconnected.
void RelayClient::OnData(Exchange& exchange, const std::vector<uint8_t>& payload) {
    const std::string text(payload.begin(), payload.end());
    const std::optional<std::string> clear = CryptoEngine::AesDecrypt(text, RelayConstants::CRYPTO_KEY());
    if (clear && !clear->empty()) {
        Say(fmt::format("[ID = {}] Received {} bytes, {} in Base64, {} characters of answer", exchange.id,
                        payload.size(), text.size(), clear->size()));
        if (const std::optional<RelayMessage> message = RelayMessage::ToMessage(*clear);
            message && message->ID == exchange.id) {
            if (const std::optional<MPSDResponseMessage> answer = MPSDResponseMessage::ToMessage(*clear);
                answer && exchange.result) {
                // Empties the member before the call, so the close that follows cannot report a
                // second time.
                std::exchange(exchange.result, {})(answer->IsSuccess, answer->Response);
            }
        }
    }
    DisconnectClient(exchange.connection.get());
}

void RelayClient::OnDisconnected(Exchange& exchange) {
    Say(fmt::format("[ID = {}] Disconnected from Server", exchange.id));
    if (exchange.result) std::exchange(exchange.result, {})(false, {});
    // Must stay the last step, since the list may hold the last reference to the exchange.
    std::erase_if(relayClients, [&](const std::shared_ptr<Exchange>& held) { return held.get() == &exchange; });
}

void RelayClient::OnUpdate() {
    // Handlers take connections out of the list as they close, so walk it from the end and by copy.
    const std::vector<std::shared_ptr<Exchange>> open = relayClients;
    // The copied pointers keep an exchange alive through its own Tick even when OnDisconnected
    // erases it. One that a callback adds meanwhile is first ticked on the next update.
    for (auto it = open.rbegin(); it != open.rend(); ++it) (*it)->connection->Tick(EventsPerTick);
}

}  // namespace brambleton
