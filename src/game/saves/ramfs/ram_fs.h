#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/containers.h"
#include "engine/system/pending.h"

namespace brambleton {

/// Keeps levels, thumbnails and presets in one image file, where the platform asks for that.
class RamFS {
public:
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
    using Finish = std::function<void(FSOperationReturnCode)>;

    static bool PlatformUsesRamFS() {
        Pending();
        return false;
    }

    static void OnMainUserGameLoaded(std::function<void()> /*onFinish*/) { Pending(); }
    static void AddAddFileOperation(std::string /*filenameWithPath*/, Bytes /*blob*/, Finish) { Pending(); }
    static void AddDeleteFileOperation(std::string /*path*/, Finish) { Pending(); }
    static void AddReadFileOperation(std::string /*path*/, std::function<void(FSOperationReturnCode, const Bytes&)>) {
        Pending();
    }

    /// Answers with full paths, or with nothing after a failure.
    static void AddGetExistingFilenamesOperation(std::string /*path*/, std::string /*extensionFilter*/,
                                                 bool /*ordered*/,
                                                 std::function<void(std::optional<std::vector<std::string>>)>) {
        Pending();
    }
};

}  // namespace brambleton
