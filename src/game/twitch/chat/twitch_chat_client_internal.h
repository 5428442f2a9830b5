#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/twitch/chat/chat_delegate.h"
#include "game/twitch/chat/twitch_chat_message.h"

namespace brambleton::TwitchChatterBRT {

class TwitchChatMessageTokenizer;
class TwitchChatServerConnection;

using ChatMessageNotificationDelegate = ChatDelegate<const TwitchChatMessage&>;
using ServerMessageNotificationDelegate = ChatDelegate<const TwitchServerMessage&>;
using WhisperMessageNotificationDelegate = ChatDelegate<const TwitchChatMessage&>;
using ChannelJoinedNotificationDelegate = ChatDelegate<const std::string&>;
using WhispersEnabledNotificationDelegate = ChatDelegate<>;

/// The process's one chat client: its channels, the lines waiting to go out and who listens. The facade runs its
/// creation, its frames and its end; everything here is for the main thread.
class TwitchChatClientInternal {
public:
    /// Made on first use, and again after `Destroy`.
    static TwitchChatClientInternal& singleton();

    ~TwitchChatClientInternal();

    bool isInitialized() const { return _isInitialized; }
    /// Logged in, with the capabilities granted.
    bool isConnected() const;
    bool isWhispersEnabled() const { return isConnected() && _whispersRequested; }
    bool printVerboseDebugInfo() const { return _printVerboseDebugInfo; }
    void SetPrintVerboseDebugInfo(bool on);
    const std::vector<std::string>& channels() const { return _channelList; }
    /// The state of the connection's machine, or null with none.
    const TwitchChatServerConnection* connection() const { return _serverConnection.get(); }

    /// The first call makes the connection, with credentials that stay until `Disconnect`.
    void JoinChannel(const std::string& userName, const std::string& oAuthPassword, const std::string& channelName);
    void LeaveChannel(const std::string& channelName);
    void SendMessage(const std::string& channelName, const std::string& msg);
    void EnableWhispers(const std::string& userName, const std::string& oAuthPassword);
    void SendWhisper(const std::string& userName, const std::string& msg);
    /// Lines still queued wait for the next connection.
    void Disconnect();

    void AddChatListener(ChatMessageNotificationDelegate listener);
    void RemoveChatListener(const ChatMessageNotificationDelegate& listener);
    void AddServerListener(ServerMessageNotificationDelegate listener);
    void RemoveServerListener(const ServerMessageNotificationDelegate& listener);
    void AddWhisperListener(WhisperMessageNotificationDelegate listener);
    void RemoveWhisperListener(const WhisperMessageNotificationDelegate& listener);
    void AddChannelJoinedListener(ChannelJoinedNotificationDelegate listener);
    void RemoveChannelJoinedListener(const ChannelJoinedNotificationDelegate& listener);
    void AddWhispersEnabledListener(WhispersEnabledNotificationDelegate listener);
    void RemoveWhispersEnabledListener(const WhispersEnabledNotificationDelegate& listener);

    /// Starts afresh, with no listeners.
    void Create();
    /// Once a frame.
    void Update();
    /// Drops the listeners, disconnects and forgets the single instance.
    static void Destroy();

    void QueueOutgoingMessage(std::string msg);

private:
    TwitchChatClientInternal() = default;

    void CreateConnection(const std::string& userName, const std::string& oAuthPassword);
    void ProcessStream();
    void HandleServerMessage(const TwitchServerMessage& message, const TwitchChatMessageTokenizer& tokenizer);
    void LogLoginError(TwitchServerMessageType type) const;
    void OnChatServerReconnection();

    std::unique_ptr<TwitchChatServerConnection> _serverConnection;
    std::vector<std::string> _outgoingMessageQueue;
    std::vector<std::string> _channelList;
    std::vector<ChatMessageNotificationDelegate> chatListeners;
    std::vector<ServerMessageNotificationDelegate> serverListeners;
    std::vector<WhisperMessageNotificationDelegate> whisperListeners;
    std::vector<ChannelJoinedNotificationDelegate> channelJoinedListeners;
    std::vector<WhispersEnabledNotificationDelegate> whispersEnabledListeners;
    bool _whispersRequested = false;
    bool _shouldPrintAllStreamMessages = false;
    bool _isInitialized = false;
    bool _printVerboseDebugInfo = false;

    static inline std::unique_ptr<TwitchChatClientInternal> _singleton;
};

}  // namespace brambleton::TwitchChatterBRT
