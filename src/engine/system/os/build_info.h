#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace brambleton::BuildInfo {

std::string_view Version();
std::filesystem::path SourceFolder();
std::filesystem::path BuildFolder();

/// The shared data folder (assets/ and music/) that an install lays beside the program at `program`, where the install
/// put it relative to the program's own folder; empty when there is none, as for a program in its build folder.
std::optional<std::filesystem::path> InstalledDataFolder(const std::filesystem::path& program);

/// Where this program reads its assets: the installed data folder when it runs installed, otherwise the checkout that
/// built it. An installed program never reads a checkout, which may be of another version or gone.
std::vector<std::filesystem::path> AssetFolders();
/// The tunes, compiled to MIDI.
std::filesystem::path MusicFolder();

}  // namespace brambleton::BuildInfo
