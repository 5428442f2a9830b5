#pragma once

#include <string>

#include "game/online/matchmaking/matchmaker.h"

namespace brambleton::lobby_texts {

/// How far the lobby's match has gone, or that it waits in the treehouse (or sits idle).
std::string MatchProgressText(const Matchmaker::LobbyListInfo& lobby);

/// A premade preset by its translated name; a player's own preset, whose name comes from another device, as it
/// stands; none at all as the mode.
std::string GameModeText(const Matchmaker::LobbyListInfo& lobby);

/// Each player's mean, whole, for developers reading the row; "fail" for a text that does not read.
std::string ReadableSkill(const std::string& skills);

/// What developers see of a lobby's health and skill; nothing outside debug mode.
std::string DebugText(const Matchmaker::LobbyListInfo& lobby);

/// A tick for a healthy lobby, two for a very healthy one, and one more for a close match of skills.
std::string HealthMarks(const Matchmaker::LobbyListInfo& lobby);

}  // namespace brambleton::lobby_texts
