#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Where content lies. Paths are relative to the assets folder and use '/'.
namespace brambleton::Assets {

/// Adds a folder that is searched before the others.
void AddRoot(std::filesystem::path folder);

/// The folders that are searched, first to last.
std::vector<std::filesystem::path> Roots();
/// Searches these folders from now on, in this order.
void SetRoots(std::vector<std::filesystem::path> folders);

/// Lets some files be read from elsewhere: the mapping answers a path with a full one, or with the path itself.
void SetPathMapping(std::function<std::string(const std::string& path)> mapping);

/// Nothing for a missing file, or for a path that would lead out of the assets.
std::optional<std::filesystem::path> Find(std::string_view path);

/// Like `Find`, but throws.
std::filesystem::path Require(std::string_view path);
std::string Read(std::string_view path);

/// The names of all files below `folder` with that extension, sorted: List("art", ".svg") has "props/bell".
std::vector<std::string> List(std::string_view folder, std::string_view extension);

}  // namespace brambleton::Assets
