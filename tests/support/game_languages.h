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

/// The labels that show now with an English text that reads otherwise in that language: each was not read again
/// when the language changed. One line each, with its path.
std::vector<std::string> StillInEnglish(const std::string& language);

}  // namespace brambleton
