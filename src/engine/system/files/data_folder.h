#pragma once

#include <filesystem>

/// Where everything that the player saves is kept.
namespace brambleton::DataFolder {

/// `$XDG_DATA_HOME/brambleton`, or the usual place under the home folder. Throws `FileError` if there is neither.
std::filesystem::path Default();

/// Makes `folder` the data folder, creating it if need be, and clears away what writes cut short by a kill left in it.
/// Throws `FileError` if it cannot be written to.
void Open(const std::filesystem::path& folder);

/// Absolute, without a closing slash. Throws before `Open`, so that a test never reaches a player's own files.
const std::filesystem::path& Path();

}  // namespace brambleton::DataFolder
