/*
 * Carries a chat connection from opening the stream to being ready to send. initialize() stores
 * the login and sets the first state; after that process() has to be called repeatedly, and it
 * takes at most one step per call. Two steps wait for outside news: acknowledgeAuthentication()
 * and acknowledgeCapability() report the server's answers, and each counts only in its own state.
 * A lost stream leads back to the first state with the login kept, while stop() ends the cycle
 * until the next initialize().
 */
#include "game/twitch/chat/twitch_chat_server_connection.h"

#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "game/twitch/chat/twitch_chat_settings.h"
#include "game/twitch/chat/twitch_chat_stream.h"

namespace brambleton::TwitchChatterBRT {

TwitchChatServerConnection::TwitchChatServerConnection() = default;

// Defined here, where TwitchChatStream is a complete type, because destroying the unique_ptr
// member needs that.
TwitchChatServerConnection::~TwitchChatServerConnection() {
    stop();
}

void TwitchChatServerConnection::setDebugInfo(std::string debugPrefix, bool printDebugInfo) {
    _debugPrefix = std::move(debugPrefix);
    _printDebugInfo = printDebugInfo;
}

void TwitchChatServerConnection::initialize(std::string userName, std::string password,
                                            OnReconnection reconnectionCallback) {
    _userName = std::move(userName);
    _password = std::move(password);
    _reconnectionCallback = std::move(reconnectionCallback);
    // Nothing connects yet; the next process() opens the stream.
    MoveTo(ConnectionState::RequestingServerList, " ==> RequestingServerList");
}

void TwitchChatServerConnection::MoveTo(ConnectionState state, const char* name) {
    log(name);
    _state = state;
}

void TwitchChatServerConnection::StartStream() {
    const TwitchChatSettings settings = TwitchChatSettings::Read();
    // A token is a secret, so it goes only where TLS keeps it; a guest has none and reads in the clear.
    const bool secure = isCredentialsSpecified();
    _stream = std::make_unique<TwitchChatStream>();
    _stream->start(settings.host, secure ? settings.tlsPort : settings.port, {secure, settings.trustRoot});
}

bool TwitchChatServerConnection::StreamLost() const {
    return !_stream || !_stream->is_connected();
}

void TwitchChatServerConnection::process() {
    using enum ConnectionState;
    switch (_state) {
        case INVALID:
        case COUNT: return;
        case RequestingServerList:
            // The wait is zero at first and spent after a successful connect, so only a failed try
            // causes a rest. Unscaled time keeps it independent of the game's time scale.
            if (retryWait > 0 && (retryWait -= Time::UnscaledDelta()) > 0) return;
            StartStream();
            return MoveTo(Connecting, " ==> Connecting");
        case Connecting:
            if (_stream->is_connected()) {
                _delay = 0;
                return MoveTo(Connected, " ==> Connected");
            }
            if (_stream->has_ended()) {
                // The reader gave up without connecting: rest a little, then try again from the start.
                for (const std::string& line : _stream->new_lines()) {
                    if (line.find("Stream exception") != line.npos) Log::Warning("{}", line);
                }
                // The lines above are read while the stream still exists; StartStream then makes a
                // new one for the next try.
                _stream.reset();
                retryWait = retryPauseSeconds;
                MoveTo(RequestingServerList, " ==> RequestingServerList");
            }
            return;
        default: break;
    }

    // Checked only after the Connecting case has returned, since a stream still on its way would
    // count as lost.
    if (StreamLost()) {
        _stream->stop();
        _stream.reset();
        return MoveTo(RequestingServerList, " ==> RequestingServerList");
    }
    switch (_state) {
        case Connected:
            // Counts whole milliseconds. At 16 per frame the login goes out on frame 126, because
            // 125 frames make exactly 2000 and the test asks for more.
            _delay += static_cast<int32_t>(Time::UnscaledDelta() * 1000);
            if (_delay > loginDelayMs) {
                Login();
                MoveTo(Authenticating, " ==> Authenticating");
            }
            return;
        case Authenticated:
            // Starts from zero at each login, or answers from an earlier connection would count
            // towards this one.
            _capsAcknowledged = 0;
            _stream->submit_messages(
                {"CAP REQ :twitch.tv/membership", "CAP REQ :twitch.tv/tags", "CAP REQ :twitch.tv/commands"});
            return MoveTo(RequestingCapabilities, " ==> RequestingCapabilities");
        case RequestingCapabilities:
            // Three requests went out, so three answers are awaited.
            if (_capsAcknowledged >= 3) {
                MoveTo(CapabilitiesAcknowledged, " ==> CapabilitiesAcknowledged");
                // Skipped on the first login and run after each later one. The state has already
                // moved, so the callback finds the connection ready to send.
                if (_wasConnected && _reconnectionCallback) _reconnectionCallback();
                _wasConnected = true;
            }
            return;
        default: return;
    }
}

void TwitchChatServerConnection::Login() {
    // A plain IRC server lets nobody in before the USER line; the service takes it and goes on.
    if (!isCredentialsSpecified()) {
        log("Connecting anonymously (User name and/or password unspecified)");
        _stream->submit_messages({std::string("NICK ") + C_ANONYMOUS_USER_NAME,
                                  std::string("USER ") + C_ANONYMOUS_USER_NAME + " 0 * :" + C_ANONYMOUS_USER_NAME});
    } else {
        log("Connecting as " + _userName);
        // PASS goes first, as IRC wants the password before the registration.
        _stream->submit_messages(
            {"PASS " + _password, "NICK " + _userName, "USER " + _userName + " 0 * :" + _userName});
    }
}

// May be called repeatedly or before initialize(), as a missing stream is checked for. Forgetting
// the earlier connection makes the next login count as a first one.
void TwitchChatServerConnection::stop() {
    if (_stream) _stream->stop();
    _stream.reset();
    _state = ConnectionState::INVALID;
    _wasConnected = false;
}

void TwitchChatServerConnection::acknowledgeAuthentication() {
    // A welcome in any other state is ignored, so it cannot throw a later state back.
    if (_state == ConnectionState::Authenticating) MoveTo(ConnectionState::Authenticated, " ==> Authenticated");
}

void TwitchChatServerConnection::acknowledgeCapability() {
    if (_state == ConnectionState::RequestingCapabilities) ++_capsAcknowledged;
}

void TwitchChatServerConnection::log(const std::string& msg) const {
    if (_printDebugInfo) Log::Info("{}{}", _debugPrefix, msg);
}

}  // namespace brambleton::TwitchChatterBRT
