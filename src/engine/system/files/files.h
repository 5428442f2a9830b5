#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/containers.h"

namespace brambleton {

/// Its message names the file and says what went wrong.
class FileError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Whole files, from any thread. Whatever fails throws `FileError`.
namespace Files {

using Path = std::filesystem::path;
using Date = std::chrono::system_clock::time_point;

enum class Access { Everyone, OwnerOnly };

inline constexpr size_t DefaultSizeLimit = 64 << 20;  ///< Bytes.

/// A file over the limit is refused unread, as is anything but a regular file.
Bytes ReadBytes(const Path& file, size_t sizeLimit = DefaultSizeLimit);
std::string ReadText(const Path& file, size_t sizeLimit = DefaultSizeLimit);

/// Creates or replaces a file in a folder that exists. Whatever happens meanwhile, even a power cut, the file holds
/// either all of its old content or all of the new.
void Write(const Path& file, std::span<const uint8_t> content, Access access = Access::Everyone);
void Write(const Path& file, std::string_view content, Access access = Access::Everyone);

/// Replaces `to` as safely as `Write`.
void Copy(const Path& from, const Path& to);

/// Replaces `to`, if there is one.
void Move(const Path& from, const Path& to);

/// False if there was no such file.
bool Delete(const Path& file);

/// These two never throw.
bool Exists(const Path& file);
bool FolderExists(const Path& folder);

/// With the folders above it. It may exist already.
void CreateFolder(const Path& folder);

struct Entry {
    Path path;
    uint64_t size = 0;
    Date created;  ///< The time of the last change, on a file system that keeps no other.
    Date modified;

    std::string Name() const { return path.filename().string(); }
};

Entry Inspect(const Path& file);

/// The files directly in a folder whose names end in `suffix`, the newest by creation first.
std::vector<Entry> List(const Path& folder, std::string_view suffix = "");

/// Deletes, in the folder and those below it, the temporary files of writes whose process has ended without finishing
/// them. Those of a running process are left alone: two games may share a folder. Returns how many went; what cannot
/// be read or deleted is passed over.
int RemoveAbandonedWrites(const Path& folder);

/// Whether a name from outside stays inside the folder that it is joined to.
bool IsPlainName(std::string_view name);

}  // namespace Files
}  // namespace brambleton
