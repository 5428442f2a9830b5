#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace brambleton {

// The bodies of the back end's requests as the game writes them, for the tests and tools that speak to a server as
// players would.

/// The lower-case hexadecimal SHA-1 of the bytes, "+" and their number, as the game names a level's file.
std::string FileHash(const std::string& bytes);

/// The attributes of "updateLevelDoc" that share a stored level as published Versus level of version 1.
nlohmann::json LevelDocument(const std::string& fileHash, const std::string& name, const std::string& uploadId);

/// The attributes of a level list request that lists every published level, newest first, with those changes.
nlohmann::json LevelListFilter(const nlohmann::json& changes);
nlohmann::json LevelListFilter();

}  // namespace brambleton
