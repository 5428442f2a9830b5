/*
 * Chooses, opens and remembers the one folder for saved data. `Open` must succeed before `Path` is
 * called, and nothing here locks the remembered path.
 */
#include "engine/system/files/data_folder.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "engine/system/files/files.h"
#include "engine/system/log.h"

namespace brambleton::DataFolder {
namespace {

std::filesystem::path current;

std::filesystem::path FromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

}  // namespace

std::filesystem::path Default() {
    // A relative path is passed over like an unset variable, in favour of the home folder.
    if (auto data = FromEnvironment("XDG_DATA_HOME"); data.is_absolute()) return data / "brambleton";
    if (auto home = FromEnvironment("HOME"); !home.empty()) return home / ".local/share/brambleton";
    throw FileError("There is no home folder to save in: name a data folder with --data-dir");
}

void Open(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // An existing folder passes the creation above even if it is read-only. Adding files to it
    // takes both the write and the search permission.
    if (!error && access(folder.c_str(), W_OK | X_OK) != 0) error.assign(errno, std::generic_category());
    if (error) {
        throw FileError(
            fmt::format("The data folder \"{}\" cannot be written to: {}", folder.string(), error.message()));
    }
    // Made absolute, so that a later change of working directory does not move it. A folder
    // refused above leaves the former one in place.
    current = std::filesystem::canonical(folder);
    if (const int removed = Files::RemoveAbandonedWrites(current)) {
        Log::Info("Removed {} files of writes that were cut short", removed);
    }
}

const std::filesystem::path& Path() {
    if (current.empty()) throw std::logic_error("The data folder is not open");
    return current;
}

}  // namespace brambleton::DataFolder
