/*
 * Resolves asset paths to files by trying a list of root folders in order, the first match
 * winning. Find does the lookup, Require turns a miss into an exception, and Read builds on
 * Require. List instead gathers names from all the roots. The roots and the path mapping are
 * global, so a change to them affects later calls from everywhere.
 */
#include "engine/assets/assets.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/system/containers.h"
#include "engine/system/os/build_info.h"
#include "engine/system/text/strings.h"

namespace brambleton::Assets {
namespace {

namespace fs = std::filesystem;

std::function<std::string(const std::string&)> pathMapping;

// Filled on first use, so it does not depend on the order in which static objects are built.
std::vector<fs::path>& Searched() {
    static std::vector<fs::path> roots = BuildInfo::AssetFolders();
    return roots;
}

// Only a whole part equal to ".." is refused: "art/../x" fails, but "art/a..b" passes.
bool StaysInside(std::string_view path) {
    return !path.starts_with('/') && path.find('\0') == path.npos && !Contains(Split(path, '/'), "..");
}

}  // namespace

void AddRoot(fs::path folder) {
    // A folder that is already listed keeps its place.
    if (!Contains(Searched(), folder)) Searched().insert(Searched().begin(), std::move(folder));
}

std::vector<fs::path> Roots() {
    return Searched();
}

void SetRoots(std::vector<fs::path> folders) {
    Searched() = std::move(folders);
}

void SetPathMapping(std::function<std::string(const std::string&)> mapping) {
    pathMapping = std::move(mapping);
}

std::optional<fs::path> Find(std::string_view path) {
    if (!StaysInside(path)) return std::nullopt;
    const std::string mapped = pathMapping ? pathMapping(std::string(path)) : std::string(path);
    for (const fs::path& root : Searched()) {
        std::error_code ignored;
        // A full path from the mapping replaces the root here, since operator/ drops its left side
        // when the right one is absolute.
        if (fs::path file = root / mapped; fs::is_regular_file(file, ignored)) return file;
    }
    return std::nullopt;
}

fs::path Require(std::string_view path) {
    if (std::optional<fs::path> file = Find(path)) return *file;
    throw std::runtime_error("there is no asset " + std::string(path));
}

std::string Read(std::string_view path) {
    std::ifstream file(Require(path), std::ios::binary);
    if (!file) throw std::runtime_error("the asset " + std::string(path) + " cannot be read");
    std::ostringstream contents;
    contents << file.rdbuf();
    return std::move(contents).str();
}

std::vector<std::string> List(std::string_view folder, std::string_view extension) {
    // The set sorts the names and merges those found under several roots.
    std::set<std::string> names;
    for (const fs::path& root : Searched()) {
        std::error_code missing;
        // With the error code, a root that lacks the folder gives an empty range instead of an
        // exception.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder, missing)) {
            if (entry.path().extension() != extension) continue;
            names.insert(entry.path().lexically_relative(root / folder).replace_extension().generic_string());
        }
    }
    return {names.begin(), names.end()};
}

}  // namespace brambleton::Assets
