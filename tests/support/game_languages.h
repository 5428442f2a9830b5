#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace brambleton {

/// A language that the game itself ships, beside English.
struct GameLanguage {
    std::string name;
    std::filesystem::path folder;
};

/// The languages of the game's own folder of texts, in the order of their folders' names; not the test's own ones.
std::vector<GameLanguage> GameLanguages();

/// The game's English texts.
std::filesystem::path EnglishFolder();

}  // namespace brambleton
