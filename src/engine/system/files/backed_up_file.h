#pragma once

#include <functional>

#include "engine/system/files/files.h"

/// Files that keep their last good write beside them, under their name and ".bak", so that one damaged on the disk is
/// read from the write before. From any thread.
namespace brambleton::BackedUpFile {

Files::Path BackupOf(const Files::Path& file);

/// Keeps the file as it stands as the backup, unless the last `Read` found it damaged, and then writes as
/// `Files::Write` does. Throws `FileError`.
void Write(const Files::Path& file, std::span<const uint8_t> content, Files::Access access = Files::Access::Everyone);
void Write(const Files::Path& file, std::string_view content, Files::Access access = Files::Access::Everyone);

/// Deletes the file and its backup; false if there was no such file.
bool Delete(const Files::Path& file);

/// Hands `read` the file's path, and, if there is no such file or `read` throws, logs "Trying to load backup file"
/// and hands it the backup's. False if neither could be read; each failure is logged as an error
/// that names `what`.
bool Read(const Files::Path& file, const std::function<void(const Files::Path& from)>& read, std::string_view what);

/// The files read from their backups since the last call, for telling the player.
std::vector<Files::Path> TakeFallBacks();

}  // namespace brambleton::BackedUpFile
