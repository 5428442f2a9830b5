/*
 * Declares access to the version and folders that the program was built with.
 */
#pragma once

#include <filesystem>
#include <string_view>

namespace brambleton::BuildInfo {

std::string_view Version();
std::filesystem::path SourceFolder();
std::filesystem::path BuildFolder();

}  // namespace brambleton::BuildInfo
