#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/system/containers.h"

namespace brambleton {

/// Turns a word of a viewer's chat, in any of the game's languages, into the short name of the piece it votes for,
/// and gives each piece's short word in the current language. The tables are built once, from the terms
/// "Twitch Voting/Terms/<short name>": blank- or "|"-separated lower-case words, the first of which is shown.
class TwitchTermMapper {
public:
    /// No name: the piece cannot be voted for, or its term has no translation there.
    using ShortNames = std::vector<std::optional<std::string>>;

    /// Builds the tables on the first call only.
    static void Initialize();
    static void RebuildAllTerms();
    static bool Initialized() { return initialized; }

    /// The short name that the word votes for in the first language, in the game's order of languages, that knows
    /// it exactly; none for any other word.
    static std::optional<std::string> GetMasterTerm(const std::string& input);

    /// The short word of the piece at that catalogue index in the current language; none outside the catalogue.
    static std::optional<std::string> GetLocalizedShortName(int pickableIndex);

    /// By language, one entry per catalogue index.
    static const StringMap<ShortNames>& AllLanguageShortNames() { return allLanguageShortNames; }

private:
    static void AddLanguage(const std::string& language, const std::vector<std::string>& itemShortNames);

    static inline bool initialized = false;
    static inline std::vector<std::pair<std::string, StringMap<std::string>>> localizedTerms;  ///< In language order.
    static inline StringMap<ShortNames> allLanguageShortNames;
};

}  // namespace brambleton
