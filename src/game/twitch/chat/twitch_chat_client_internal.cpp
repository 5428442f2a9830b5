/*
 * Keeps one chat connection going and turns its lines into calls on listeners. Joining, leaving
 * and sending only put text in a queue; Update hands that queue to the stream once the login has
 * reached its last step, then reads the new lines, tokenizes them and sorts them into server
 * messages, chat and whispers. Server messages also drive the login itself and the answers to
 * pings. The channel list outlives a dropped connection, so that the reconnection callback can
 * queue the joins again. Create has to run before channels or listeners are added, since it clears
 * both.
 */
#include "game/twitch/chat/twitch_chat_client_internal.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/system/log.h"
#include "engine/system/text/strings.h"
#include "game/twitch/chat/twitch_chat_message_tokenizer.h"
#include "game/twitch/chat/twitch_chat_server_connection.h"
#include "game/twitch/chat/twitch_chat_settings.h"
#include "game/twitch/chat/twitch_chat_stream.h"

namespace brambleton::TwitchChatterBRT {
namespace {

constexpr std::string_view loginFailed = "Error logging in to Twitch servers.";
constexpr std::string_view tokenPrefix = "oauth:";
constexpr std::string_view tokenPage = "https://dev.twitch.tv/docs/irc/authenticate-bot/";

/// Each listener is called on a copy of its list, so that one that goes away meanwhile does no harm.
template <class List, class... Args>
void Notify(const List& list, const Args&... args) {
    // A listener taken off during the pass is still called from this copy. One whose receiver is
    // gone returns false, which is ignored here, so its entry stays in the real list until it is
    // removed or the lists are cleared.
    const List listeners = list;
    for (const auto& listener : listeners) listener(args...);
}

template <class List, class Item>
void RemoveFirst(List& list, const Item& item) {
    // Erases a single match. Adding does not look for duplicates, so a listener added twice is
    // called twice and has to be removed twice. An item that is not found changes nothing.
    if (auto found = std::ranges::find(list, item); found != list.end()) list.erase(found);
}

}  // namespace

TwitchChatClientInternal& TwitchChatClientInternal::singleton() {
    // The constructor is private, so std::make_unique could not call it.
    if (!_singleton) _singleton.reset(new TwitchChatClientInternal());
    return *_singleton;
}

// Defined here because the header only declares TwitchChatServerConnection, and the unique_ptr
// needs the whole type to delete it.
TwitchChatClientInternal::~TwitchChatClientInternal() = default;

bool TwitchChatClientInternal::isConnected() const {
    return _serverConnection && _serverConnection->isReadyToSendMessages();
}

void TwitchChatClientInternal::SetPrintVerboseDebugInfo(bool on) {
    // Kept even with no connection, so that CreateConnection can pass it to the next one.
    _printVerboseDebugInfo = on;
    if (_serverConnection) _serverConnection->printDebugInfo(on);
}

void TwitchChatClientInternal::JoinChannel(const std::string& userName, const std::string& oAuthPassword,
                                           const std::string& channelName) {
    if (!_serverConnection) CreateConnection(userName, oAuthPassword);
    // Names are compared exactly, so "Den" and "den" are two channels. Joining one twice lists it
    // once but queues JOIN both times.
    if (std::ranges::find(_channelList, channelName) == _channelList.end()) _channelList.push_back(channelName);
    QueueOutgoingMessage("JOIN #" + channelName);
}

void TwitchChatClientInternal::LeaveChannel(const std::string& channelName) {
    auto found = std::ranges::find(_channelList, channelName);
    if (found == _channelList.end()) return;
    // The line is built before the erase, so channelName may refer to an entry of the list itself.
    QueueOutgoingMessage("PART #" + channelName);
    _channelList.erase(found);
}

void TwitchChatClientInternal::SendMessage(const std::string& channelName, const std::string& msg) {
    // Messages to a channel that was not joined, or was left, are dropped without a warning.
    if (std::ranges::find(_channelList, channelName) == _channelList.end()) return;
    QueueOutgoingMessage("PRIVMSG #" + channelName + " :" + msg);
}

void TwitchChatClientInternal::EnableWhispers(const std::string& userName, const std::string& oAuthPassword) {
    if (!_serverConnection) {
        CreateConnection(userName, oAuthPassword);
    } else if (!_serverConnection->isCredentialsSpecified()) {
        Log::Warning(
            "Connection already established without credentials. To enable whispers, first disconnect then retry "
            "with credentials.");
        return;
    }
    // Reached with a new connection or one that has credentials. The flag lets whispers through in
    // both directions until Disconnect clears it.
    _whispersRequested = true;
}

void TwitchChatClientInternal::SendWhisper(const std::string& userName, const std::string& msg) {
    // Only the request is checked, not the login, so a whisper sent early waits in the queue. For
    // user "ann" and text "hi" the line is "PRIVMSG #jtv :.w ann hi".
    if (!_whispersRequested) return Log::Warning("You must call EnableWhispers to send whispers.");
    QueueOutgoingMessage("PRIVMSG #jtv :.w " + userName + " " + msg);
}

void TwitchChatClientInternal::Disconnect() {
    if (_serverConnection) _serverConnection->stop();
    _serverConnection.reset();
    // The channels and the whisper request end with the connection, so a later one starts with
    // neither. The listeners are kept.
    _channelList.clear();
    _whispersRequested = false;
}

#define LISTENER_LIST(Kind, list, Delegate)                                           \
    void TwitchChatClientInternal::Add##Kind##Listener(Delegate listener) {           \
        list.push_back(listener);                                                     \
    }                                                                                 \
    void TwitchChatClientInternal::Remove##Kind##Listener(const Delegate& listener) { \
        RemoveFirst(list, listener);                                                  \
    }

LISTENER_LIST(Chat, chatListeners, ChatMessageNotificationDelegate)
LISTENER_LIST(Server, serverListeners, ServerMessageNotificationDelegate)
LISTENER_LIST(Whisper, whisperListeners, WhisperMessageNotificationDelegate)
LISTENER_LIST(ChannelJoined, channelJoinedListeners, ChannelJoinedNotificationDelegate)
LISTENER_LIST(WhispersEnabled, whispersEnabledListeners, WhispersEnabledNotificationDelegate)

#undef LISTENER_LIST

void TwitchChatClientInternal::Create() {
    // Also drops lines that an earlier Disconnect left waiting. The connection and the whisper
    // request are not touched.
    _outgoingMessageQueue.clear();
    _channelList.clear();
    chatListeners.clear();
    serverListeners.clear();
    whisperListeners.clear();
    channelJoinedListeners.clear();
    whispersEnabledListeners.clear();
    _isInitialized = true;
}

void TwitchChatClientInternal::Update() {
    ProcessStream();
}

void TwitchChatClientInternal::Destroy() {
    if (!_singleton) return;
    TwitchChatClientInternal& client = *_singleton;
    client._isInitialized = false;
    client.chatListeners.clear();
    client.serverListeners.clear();
    client.whisperListeners.clear();
    client.channelJoinedListeners.clear();
    client.whispersEnabledListeners.clear();
    client.Disconnect();
    // Must come last, since it deletes the object that client refers to. Lines still queued go
    // with it, unlike after a plain Disconnect.
    _singleton.reset();
}

// The set of barred characters is given a length of 3 because its last one is a zero byte, where a
// plain literal would end. One such character drops the whole message, and the warning does not
// quote it.
void TwitchChatClientInternal::QueueOutgoingMessage(std::string msg) {
    // A line break would end the line early and make the rest a command of its own.
    if (msg.find_first_of(std::string_view("\r\n\0", 3)) != msg.npos) {
        return Log::Warning("A chat line that holds a line break was not sent");
    }
    _outgoingMessageQueue.push_back(std::move(msg));
}

void TwitchChatClientInternal::CreateConnection(const std::string& userName, const std::string& oAuthPassword) {
    _serverConnection = std::make_unique<TwitchChatServerConnection>();
    _serverConnection->setDebugInfo("[TwitchChatter] ", _printVerboseDebugInfo);
    // The callback holds a bare this, which works because the connection belongs to this object
    // and is destroyed with it.
    _serverConnection->initialize(userName, oAuthPassword, [this] { OnChatServerReconnection(); });
}

void TwitchChatClientInternal::ProcessStream() {
    using State = TwitchChatServerConnection::ConnectionState;
    if (!_serverConnection) return;
    // Taken before process() so that a step made by that call can be told from a state that
    // already held; otherwise the whisper listeners would be called on each frame.
    const State before = _serverConnection->state();
    _serverConnection->process();
    const State state = _serverConnection->state();
    if (state == State::CapabilitiesAcknowledged && before != state && _serverConnection->isCredentialsSpecified() &&
        _whispersRequested) {
        Notify(whispersEnabledListeners);
    }
    // Relies on the order of the enumerators: the states before Connected have no stream to read
    // yet.
    if (state < State::Connected) return;

    TwitchChatStream& stream = *_serverConnection->stream();
    // A JOIN queued by JoinChannel waits here until the capabilities are acknowledged. Lines
    // queued while reading below, such as a PONG, leave on a later Update.
    if (state == State::CapabilitiesAcknowledged && !_outgoingMessageQueue.empty()) {
        // Lines that could not be written wait for the next connection.
        if (stream.submit_messages(_outgoingMessageQueue)) _outgoingMessageQueue.clear();
    }
    const TwitchChatMessageTokenizer tokenizer(TwitchChatSettings::Read().serverName);
    for (const std::string& line : stream.new_lines()) {
        // A listener called for an earlier line may have disconnected, which leaves nothing to
        // handle the remaining ones.
        if (!_serverConnection) return;
        if (_shouldPrintAllStreamMessages) Log::Info("{}", line);
        TwitchChatMessage chatMessage;
        TwitchServerMessage serverMessage;
        try {
            tokenizer.tokenize(line, chatMessage, serverMessage);
        } catch (const ParseError& failure) {
            // One malformed line costs only itself; the loop goes on with the next.
            Log::Warning("A chat line that could not be read was skipped: {}", failure.what());
            continue;
        }
        // A server message is handled before its listeners hear of it, so they see the login step
        // already noted. Whispers that arrive without a request are dropped.
        if (serverMessage.type != TwitchServerMessageType::INVALID) {
            HandleServerMessage(serverMessage, tokenizer);
            Notify(serverListeners, serverMessage);
        } else if (chatMessage.type == TwitchChatMessageType::UserMessage) {
            Notify(chatListeners, chatMessage);
        } else if (chatMessage.type == TwitchChatMessageType::Whisper && _whispersRequested) {
            Notify(whisperListeners, chatMessage);
        }
    }
}

void TwitchChatClientInternal::HandleServerMessage(const TwitchServerMessage& message,
                                                   const TwitchChatMessageTokenizer& tokenizer) {
    using enum TwitchServerMessageType;
    // The login steps and errors return at once. An error is only logged here, and the connection
    // is left as it is.
    switch (message.type) {
        case AuthenticationAcknowledged: return _serverConnection->acknowledgeAuthentication();
        case CapabilitiesAcknowledged: return _serverConnection->acknowledgeCapability();
        case ConnectionError:
        case InvalidOAuthTokenError:
        case ImproperlyFormattedCredentialsError: return LogLoginError(message.type);
        default: break;
    }
    // A room state line is what counts as having joined: the channel listeners are told when it
    // arrives, not when JOIN is queued.
    if (const std::string channel = tokenizer.RoomStateChannel(message.rawText); !channel.empty()) {
        Notify(channelJoinedListeners, channel);
    } else if (message.type == Ping) {
        // An IRC server drops a client that leaves its pings unanswered.
        QueueOutgoingMessage("PONG :" + TwitchChatSettings::Read().serverName);
    } else if (message.type == TwitchChatter && _printVerboseDebugInfo) {
        Log::Info("{}", message.rawText);
    }
}

void TwitchChatClientInternal::LogLoginError(TwitchServerMessageType type) const {
    // Each detail starts with a space because it is joined straight to the fixed text. A plain
    // ConnectionError leaves it empty.
    std::string detail;
    if (type == TwitchServerMessageType::InvalidOAuthTokenError) {
        detail = fmt::format(
            " Your OAuth token is invalid or you may have mistyped your user name. Visit {} to get a valid OAuth "
            "token.",
            tokenPage);
    } else if (type == TwitchServerMessageType::ImproperlyFormattedCredentialsError) {
        const std::string& user = _serverConnection->userName();
        const std::string& token = _serverConnection->password();
        if (user.empty()) {
            detail = " You must specify a user name to login.";
        } else if (token.empty()) {
            // The causes are tried in order and the first that fits is named. The token is
            // lowercased for the prefix check, so "OAuth:abc" passes and adds no detail. The token
            // itself is not logged.
            detail = " You must specify an OAuth token to login.";
        } else if (ToLower(token).find(tokenPrefix) == std::string::npos) {
            detail = fmt::format(" Your OAuth token should begin with the prefix \"{}\"", tokenPrefix);
        }
    }
    Log::Error("TwitchChatter: {}{}", loginFailed, detail);
}

void TwitchChatClientInternal::OnChatServerReconnection() {
    // The joins go behind whatever is already queued: channels "a" and "b" add "JOIN #a" and "JOIN
    // #b". A first JOIN that was never written is still in the queue, so that channel is then
    // asked for twice.
    for (const std::string& channel : _channelList) QueueOutgoingMessage("JOIN #" + channel);
}

}  // namespace brambleton::TwitchChatterBRT
