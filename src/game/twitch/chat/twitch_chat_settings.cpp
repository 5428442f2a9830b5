/*
 * Asks the preferences anew on each call, so every connect made through StartStream works from the
 * values they give at that moment; the trust root is the one value requested without a default
 * here.
 */
#include "game/twitch/chat/twitch_chat_settings.h"

#include "engine/system/files/preferences.h"

namespace brambleton::TwitchChatterBRT {

TwitchChatSettings TwitchChatSettings::Read() {
    return {
        .host = Preferences::GetText("twitchChatHost", "irc.chat.twitch.tv"),
        .port = Preferences::GetInt("twitchChatPort", 6667),
        .tlsPort = Preferences::GetInt("twitchChatTlsPort", 6697),
        .serverName = Preferences::GetText("twitchChatServerName", "tmi.twitch.tv"),
        .trustRoot = Preferences::GetText("twitchChatTrustRoot"),
        .emoteHost = Preferences::GetText("twitchEmoteHost", "static-cdn.jtvnw.net"),
    };
}

}  // namespace brambleton::TwitchChatterBRT
