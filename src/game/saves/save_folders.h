#pragma once

#include <string>
#include <vector>

/// Where levels, thumbnails and presets are kept: full paths without a closing slash. While `RamFS` is in use they
/// lie inside its image, except for the downloaded thumbnails.
namespace brambleton::SaveFolders {

std::string Levels();
std::string LocalThumbnails();
std::string RemoteThumbnails();
std::string Rules();

/// Creates the missing ones. A failure is logged, and shows again when a file is written.
void CheckSaveFolders();

/// `path` if it is free, else "Name (1)", "Name (2)" and so on; empty if a hundred of those are taken too. A level's
/// ".c" or ".v" stays at the end. Without a list of existing paths, the disk is asked.
std::string EnsureUniqueFilename(std::string path, const std::vector<std::string>* existingFiles = nullptr);

}  // namespace brambleton::SaveFolders
