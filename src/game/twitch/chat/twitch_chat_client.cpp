/*
 * Ties the process's one chat client to the life of a scene component. OnCreate completes the
 * login, resets the shared client and joins the listed channels; OnUpdate drives it, and OnDestroy
 * tears it down. The other methods pass their call on through _internalClient, which is null
 * before OnCreate and after OnDestroy, so calls made then do nothing and the queries answer false.
 */
#include "game/twitch/chat/twitch_chat_client.h"

#include "engine/system/files/preferences.h"
#include "engine/system/log.h"

namespace brambleton {

REGISTER_COMPONENT(TwitchChatClient);

void TwitchChatClient::Describe(Fields& fields) {
    fields.Optional("userName", _userName);
    fields.Optional("autoJoinChannels", _autoJoinChannels);
    fields.Optional("autoEnableWhispers", _autoEnableWhispers);
    fields.Optional("printVerboseDebugInfo", printVerboseDebugInfo);
}

void TwitchChatClient::OnCreate() {
    // The login is the user's own, kept in their settings rather than in content; without one the client reads as
    // a guest.
    if (_userName.empty()) _userName = Preferences::GetText("twitchChatUserName");
    // The token is not among the described fields, so it comes from SetOAuthPassword or, failing
    // that, from the preferences.
    if (_oAuthPassword.empty()) _oAuthPassword = Preferences::GetText("twitchChatOAuthToken");
    _singleton = this;
    _internalClient = &TwitchChatterBRT::TwitchChatClientInternal::singleton();
    // Create empties the channel list and the listener lists, so it has to come before the joins
    // below, and listeners have to be added after it.
    _internalClient->Create();
    // Set before the first join, so that a connection made by that join logs from its first step.
    _internalClient->SetPrintVerboseDebugInfo(printVerboseDebugInfo);
    for (const std::string& channel : _autoJoinChannels) JoinChannel(channel);
    // The login is checked here as well, so that a guest with this option on does not set off the
    // warning in EnableWhispers.
    if (_autoEnableWhispers && !_userName.empty() && !_oAuthPassword.empty()) EnableWhispers();
}

void TwitchChatClient::OnUpdate() {
    if (_internalClient) _internalClient->Update();
}

void TwitchChatClient::OnDestroy() {
    if (_internalClient) TwitchChatterBRT::TwitchChatClientInternal::Destroy();
    // The shared client has just been deleted, so the pointer must not outlive it.
    _internalClient = nullptr;
    // A facade created later may have taken this place, and its entry is left alone.
    if (_singleton.Get() == this) _singleton = {};
}

bool TwitchChatClient::isConnected() const {
    return _internalClient && _internalClient->isConnected();
}

bool TwitchChatClient::isWhispersEnabled() const {
    return _internalClient && _internalClient->isWhispersEnabled();
}

void TwitchChatClient::JoinChannel(const std::string& channelName) {
    if (_internalClient) _internalClient->JoinChannel(_userName, _oAuthPassword, channelName);
}

void TwitchChatClient::LeaveChannel(const std::string& channelName) {
    if (_internalClient) _internalClient->LeaveChannel(channelName);
}

void TwitchChatClient::SendMessage(const std::string& channelName, const std::string& message) {
    if (_internalClient) _internalClient->SendMessage(channelName, message);
}

void TwitchChatClient::EnableWhispers() {
    if (_userName.empty() || _oAuthPassword.empty()) {
        Log::Warning(
            "A valid user name and OAuth password must be provided to receive whispers. Ensure the _userName and "
            "_oAuthPassword members in TwitchChatClient are initialized.");
        return;
    }
    if (_internalClient) _internalClient->EnableWhispers(_userName, _oAuthPassword);
}

void TwitchChatClient::SendWhisper(const std::string& userName, const std::string& message) {
    if (_internalClient) _internalClient->SendWhisper(userName, message);
}

void TwitchChatClient::Disconnect() {
    if (_internalClient) _internalClient->Disconnect();
}

// Writes the add and remove pair for one kind of listener. A listener added while there is no
// internal client is dropped, not kept for later.
#define FORWARD_LISTENER(Kind)                                                      \
    void TwitchChatClient::Add##Kind##Listener(Kind##Listener listener) {           \
        if (_internalClient) _internalClient->Add##Kind##Listener(listener);        \
    }                                                                               \
    void TwitchChatClient::Remove##Kind##Listener(const Kind##Listener& listener) { \
        if (_internalClient) _internalClient->Remove##Kind##Listener(listener);     \
    }

FORWARD_LISTENER(Chat)
FORWARD_LISTENER(Server)
FORWARD_LISTENER(Whisper)
FORWARD_LISTENER(ChannelJoined)
FORWARD_LISTENER(WhispersEnabled)

#undef FORWARD_LISTENER

}  // namespace brambleton
