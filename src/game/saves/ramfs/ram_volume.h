#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/system/containers.h"

namespace brambleton {

enum class FSOperationReturnCode {
    OK,
    IncorrectHeader,
    UnreadableIndexFileSize,
    BlobTooSmall,
    InvalidPath,
    NoFSMounted,
    FileAlreadyExists,
    FileNotFound,
};

/// Files in memory, and the image that holds them all: "BRT0", the length of the index, the index as compressed XML,
/// and the contents back to back. A path begins with '/' and ends in a name; a folder begins and ends with '/'.
class RamVolume {
public:
    using Code = FSOperationReturnCode;

    /// Adds the image's files, less those that lie outside it. Throws if its index is damaged.
    Code ReadFSFile(std::span<const uint8_t> image);
    Bytes GetFSFileAsBytes() const;

    Code AddFile(const std::string& path, int64_t timestamp, Bytes blob);
    Code DoRenameFile(const std::string& originalPath, const std::string& newPath);
    Code DoDeleteFile(const std::string& path);
    Code DoReadFile(const std::string& path, Bytes& blob) const;
    Code FileExists(const std::string& path) const;

    /// Finds the level file that a path without extension stands for, and answers with the suffix of its type.
    Code ClassifySnapshot(const std::string& rootFilename, std::string& suffix) const;

    /// Full paths, in the order in which the files were added.
    std::vector<std::string> List(std::string_view folder, std::string_view ending) const;

    bool dirty = false;  ///< Set by every change.

private:
    struct FSFileEntry {
        void SetPath(const std::string& path);

        std::string parentPath;
        std::string filename;
        int64_t timestamp = 0;  ///< In units of 100 ns since the year 1, UTC.
        Bytes blob;
    };

    int FindFileIndex(std::string_view path) const;

    std::vector<FSFileEntry> fileEntries;
};

}  // namespace brambleton
