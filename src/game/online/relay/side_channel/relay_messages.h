#pragma once

#include <optional>
#include <string>

namespace brambleton {

/// What every side-channel message carries: the kind of request, which its answer repeats.
struct RelayMessage {
    RelayMessage() = default;
    explicit RelayMessage(std::string id) : ID(std::move(id)) {}

    /// Nothing for a text that is not a JSON object. Keys that it lacks keep their new values.
    static std::optional<RelayMessage> ToMessage(const std::string& json);
    std::string ToString() const;

    std::string ID;
};

/// Asks the relay to add a player to the lobby's session directory, or to take one out.
struct MPSDRequestMessage : RelayMessage {
    /// How the relays number the platform of this edition.
    static constexpr int ThisPlatform = 11;

    MPSDRequestMessage() = default;
    explicit MPSDRequestMessage(std::string id) : RelayMessage(std::move(id)) {}

    static std::optional<MPSDRequestMessage> ToMessage(const std::string& json);
    std::string ToString() const;

    int RuntimePlatform = ThisPlatform;
    std::string PlayerID;
    std::string PlayerName;
    std::string XToken;
    std::string LobbyCode;
    std::string GamesparksLobby;
    std::string SecureDeviceAddress;
};

struct MPSDResponseMessage : RelayMessage {
    MPSDResponseMessage() = default;
    explicit MPSDResponseMessage(std::string id) : RelayMessage(std::move(id)) {}

    static std::optional<MPSDResponseMessage> ToMessage(const std::string& json);
    std::string ToString() const;

    bool IsSuccess = false;
    std::string Response;
};

}  // namespace brambleton
