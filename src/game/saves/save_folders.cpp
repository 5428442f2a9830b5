/*
 * Builds the save paths on one root, which is empty under `RamFS`, so that paths there begin with
 * "/snapshots" or "/rules". Downloaded thumbnails start from the data folder instead and lie on
 * disk in either case. Free names come from a loop that tests a path and raises its number until
 * the test finds it unused.
 */
#include "game/saves/save_folders.h"

#include <limits>

#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "engine/system/log.h"
#include "engine/system/text/strings.h"
#include "game/saves/ramfs/ram_fs.h"

namespace brambleton::SaveFolders {

namespace {

constexpr int MaxRenames = 100;

std::string Root() {
    return RamFS::PlatformUsesRamFS() ? "" : DataFolder::Path().string();
}

// An error ends here, so one folder that cannot be made does not keep `CheckSaveFolders` from
// trying the rest.
void CreateIfMissing(std::string_view title, const std::string& folder) {
    if (Files::FolderExists(folder)) return;
    Log::Info("Creating {} folder at {}", title, folder);
    try {
        Files::CreateFolder(folder);
    } catch (const FileError& error) {
        Log::Error("Could not create the {} folder: {}", title, error.what());
    }
}

/// "Rules (3)" becomes "Rules (4)", and any other name gains " (1)".
std::string RaiseNumber(const std::string& base) {
    size_t open = base.rfind(" (");
    if (open != base.npos && base.ends_with(')')) {
        // In "Rules (3)" `open` is 5 and the size 9, so one character from position 7 is parsed.
        // Text such as "(old)" is no number and falls through to " (1)".
        auto number = TryParseNumber<uint32_t>(std::string_view(base).substr(open + 2, base.size() - open - 3));
        if (number && *number < std::numeric_limits<int32_t>::max()) {
            return fmt::format("{} ({})", base.substr(0, open), *number + 1);
        }
    }
    return base + " (1)";
}

std::string NextFilename(const Files::Path& path) {
    std::string base = path.stem().string();
    std::string ending = path.extension().string();
    // The stem of "Tower.c.lvl" is "Tower.c". Its ".c" moves over to the ending, which gives
    // "Tower (1).c.lvl".
    if (base.ends_with(".c") || base.ends_with(".v")) {
        ending.insert(0, base.substr(base.size() - 2));
        base.resize(base.size() - 2);
    }
    return (path.parent_path() / (RaiseNumber(base) + ending)).string();
}

}  // namespace

std::string Levels() {
    return Root() + "/snapshots";
}

std::string LocalThumbnails() {
    return Levels() + "/thumbnails";
}

std::string RemoteThumbnails() {
    return DataFolder::Path().string() + "/snapshots/thumbnails";
}

std::string Rules() {
    return Root() + "/rules";
}

void CheckSaveFolders() {
    if (!RamFS::PlatformUsesRamFS()) {
        CreateIfMissing("Local Saves", Levels());
        CreateIfMissing("Local Thumbnails", LocalThumbnails());
        CreateIfMissing("Rule Preset", Rules());
    }
    // Without `RamFS` this is the same folder as the local thumbnails.
    CreateIfMissing("Remote Thumbnails", RemoteThumbnails());
}

std::string EnsureUniqueFilename(std::string path, const std::vector<std::string>* existingFiles) {
    // One test for the name as given, then a hundred for raised numbers.
    for (int renames = 0; renames <= MaxRenames; ++renames) {
        bool taken = existingFiles ? Contains(*existingFiles, path) : Files::Exists(path);
        if (!taken) return path;
        path = NextFilename(path);
    }
    return "";
}

}  // namespace brambleton::SaveFolders
