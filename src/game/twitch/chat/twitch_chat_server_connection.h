#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace brambleton::TwitchChatterBRT {

class TwitchChatStream;

/// The login's state machine, stepped once a frame: it connects, logs in, asks for the service's capabilities, and
/// starts again from the beginning whenever the connection goes.
class TwitchChatServerConnection {
public:
    enum class ConnectionState : int32_t {
        INVALID = -1,
        RequestingServerList = 0,
        Connecting = 1,
        Connected = 2,
        Authenticating = 3,
        Authenticated = 4,
        RequestingCapabilities = 5,
        CapabilitiesAcknowledged = 6,
        COUNT = 7,
    };
    using OnReconnection = std::function<void()>;

    static constexpr const char* C_ANONYMOUS_USER_NAME = "justinfan888111333";
    static constexpr int C_TWITCH_CHAT_PORT = 6667;
    /// Frame time spent connected before the login goes out.
    static constexpr int loginDelayMs = 2000;
    /// How long a connect that failed rests before the next try.
    static constexpr float retryPauseSeconds = 2;

    TwitchChatServerConnection();
    ~TwitchChatServerConnection();

    void setDebugInfo(std::string debugPrefix, bool printDebugInfo);
    void initialize(std::string userName, std::string password, OnReconnection reconnectionCallback);
    void process();
    void stop();
    void acknowledgeAuthentication();
    void acknowledgeCapability();
    void log(const std::string& msg) const;

    ConnectionState state() const { return _state; }
    bool isCredentialsSpecified() const { return !_userName.empty() && !_password.empty(); }
    bool isReadyToSendMessages() const { return _state == ConnectionState::CapabilitiesAcknowledged; }
    TwitchChatStream* stream() const { return _stream.get(); }
    const std::string& userName() const { return _userName; }
    const std::string& password() const { return _password; }
    void printDebugInfo(bool on) { _printDebugInfo = on; }

private:
    void StartStream();
    bool StreamLost() const;
    void Login();
    void MoveTo(ConnectionState state, const char* name);

    ConnectionState _state = ConnectionState::INVALID;
    std::unique_ptr<TwitchChatStream> _stream;
    std::string _userName;
    std::string _password;
    std::string _debugPrefix;
    int32_t _capsAcknowledged = 0;
    int32_t _delay = 0;
    float retryWait = 0;  ///< Seconds still to rest after a connect that failed.
    bool _wasConnected = false;
    OnReconnection _reconnectionCallback;
    bool _printDebugInfo = false;
};

}  // namespace brambleton::TwitchChatterBRT
