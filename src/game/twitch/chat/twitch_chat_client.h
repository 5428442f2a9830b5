#pragma once

#include <string>
#include <vector>

#include "engine/scene/objects/component.h"
#include "game/twitch/chat/twitch_chat_client_internal.h"

namespace brambleton {

/// The scene's face of the chat client: it carries the login, runs the process's one client while it lives, and
/// passes joining, leaving, sending and the listeners on to it. With no user name or token it reads as a guest.
class TwitchChatClient : public Component {
public:
    using ChatListener = TwitchChatterBRT::ChatMessageNotificationDelegate;
    using ServerListener = TwitchChatterBRT::ServerMessageNotificationDelegate;
    using WhisperListener = TwitchChatterBRT::WhisperMessageNotificationDelegate;
    using ChannelJoinedListener = TwitchChatterBRT::ChannelJoinedNotificationDelegate;
    using WhispersEnabledListener = TwitchChatterBRT::WhispersEnabledNotificationDelegate;

    /// The facade created last, or null.
    static TwitchChatClient* Instance() { return _singleton.Get(); }

    void Describe(Fields& fields) override;

    const std::string& userName() const { return _userName; }
    void SetUserName(std::string name) { _userName = std::move(name); }
    /// The token is a secret of the user's: it is never logged.
    void SetOAuthPassword(std::string token) { _oAuthPassword = std::move(token); }

    bool isConnected() const;
    bool isWhispersEnabled() const;

    void JoinChannel(const std::string& channelName);
    void LeaveChannel(const std::string& channelName);
    void SendMessage(const std::string& channelName, const std::string& message);
    /// Needs both the user name and the token.
    void EnableWhispers();
    void SendWhisper(const std::string& userName, const std::string& message);
    void Disconnect();

    void AddChatListener(ChatListener listener);
    void RemoveChatListener(const ChatListener& listener);
    void AddServerListener(ServerListener listener);
    void RemoveServerListener(const ServerListener& listener);
    void AddWhisperListener(WhisperListener listener);
    void RemoveWhisperListener(const WhisperListener& listener);
    void AddChannelJoinedListener(ChannelJoinedListener listener);
    void RemoveChannelJoinedListener(const ChannelJoinedListener& listener);
    void AddWhispersEnabledListener(WhispersEnabledListener listener);
    void RemoveWhispersEnabledListener(const WhispersEnabledListener& listener);

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    std::string _userName;
    std::string _oAuthPassword;
    std::vector<std::string> _autoJoinChannels;
    bool _autoEnableWhispers = false;
    /// Logs each step of the login, behind "[TwitchChatter] ".
    bool printVerboseDebugInfo = false;
    TwitchChatterBRT::TwitchChatClientInternal* _internalClient = nullptr;

    static inline Ref<TwitchChatClient> _singleton;
};

}  // namespace brambleton
