/*
 * Holds the online choices; the order of LobbyTags must match the keys in
 * OnlineOptions::ConvertLobbyTag.
 */
#pragma once

namespace brambleton {

enum class LobbyTags { Fun, Competitive, Beginner, CustomLevels };
enum class OnlinePlayerNames { AlwaysOn, Auto, AlwaysOff };
enum class OnlineChatEmotes { ChatAndEmotesOn, EmotesOnly, ChatAndEmotesOff };

}  // namespace brambleton
