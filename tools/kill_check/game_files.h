#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace brambleton::kill_check {

/// What the game writes that must outlast a kill, each stamped with the number of the round that wrote it.
inline constexpr const char* Kinds[] = {"profile", "preferences", "preset", "snapshot"};

/// Writes every kind in turn, and then a new local save, round after round from `firstRound`, until killed. Each line
/// "KIND N" (or "level N") on the standard output comes once that write is whole on disk; "round N" comes before the
/// round begins.
int WriteForever(const std::filesystem::path& dataFolder, int firstRound);

/// The file of each kind, found in a data folder that the game has written; empty if there is none yet.
std::filesystem::path FileOf(const std::filesystem::path& dataFolder, std::string_view kind);

/// Starts the game's files as a restart does and prints one "KIND N" line per kind (0 where there is none),
/// "backup-KIND" for each that came from its backup while the log said so, "unreadable N" for local saves that do not
/// open, and "leftovers N" for half-written or empty files.
int LoadAndReport(const std::filesystem::path& dataFolder);

}  // namespace brambleton::kill_check
