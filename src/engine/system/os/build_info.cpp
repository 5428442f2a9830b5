/*
 * Chooses where assets and music are read from: an installed data folder found relative to the
 * running program, or else the source and build folders compiled into it. Both choices rest on the
 * same cached lookup, so they cannot disagree within a run.
 */
#include "engine/system/os/build_info.h"

namespace brambleton::BuildInfo {
namespace {

namespace fs = std::filesystem;

const std::optional<fs::path>& OwnDataFolder() {
    static const std::optional<fs::path> folder = [] {
        std::error_code unknown;
        const fs::path program = fs::read_symlink("/proc/self/exe", unknown);
        // A link that cannot be read counts as not installed.
        return unknown ? std::nullopt : InstalledDataFolder(program);
    }();
    return folder;
}

}  // namespace

std::string_view Version() {
    return BUILD_VERSION;
}
fs::path SourceFolder() {
    return SOURCE_DIR;
}
fs::path BuildFolder() {
    return BUILD_DIR;
}

std::optional<fs::path> InstalledDataFolder(const fs::path& program) {
    const fs::path folder = (program.parent_path() / INSTALLED_DATA).lexically_normal();
    std::error_code missing;
    // The `assets` folder alone marks an install. With the error code, a failed check gives false
    // instead of throwing.
    if (!fs::is_directory(folder / "assets", missing)) return std::nullopt;
    return folder;
}

std::vector<fs::path> AssetFolders() {
    if (const std::optional<fs::path>& installed = OwnDataFolder()) return {*installed / "assets"};
    return {SourceFolder() / "assets"};
}

fs::path MusicFolder() {
    if (const std::optional<fs::path>& installed = OwnDataFolder()) return *installed / "music";
    return BuildFolder() / "music";
}

}  // namespace brambleton::BuildInfo
