/*
 * Builds two tables per language from the translated terms: one from each accepted word to a
 * piece's short name, the other from catalogue index to the word to display. RebuildAllTerms fills
 * both through AddLanguage, and the two getters only read them. The tables are static, so all
 * callers share them.
 */
#include "game/twitch/voting/twitch_term_mapper.h"

#include <exception>
#include <set>

#include "engine/assets/localization.h"
#include "engine/system/log.h"
#include "game/twitch/twitch_chat_controller.h"

namespace brambleton {
namespace {

constexpr std::string_view TermPrefix = "Twitch Voting/Terms/";
constexpr const char* NoWord = "???";

// Runs of separators give no empty words: "big  box|crate" becomes "big", "box" and "crate".
std::vector<std::string> SplitTermWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (c == ' ' || c == '|') {
            if (!word.empty()) words.push_back(std::exchange(word, {}));
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

}  // namespace

void TwitchTermMapper::Initialize() {
    if (!initialized) RebuildAllTerms();
}

void TwitchTermMapper::RebuildAllTerms() {
    // Set before the work, so after a failed build Initialize does not try again; only a direct
    // call of RebuildAllTerms does.
    initialized = true;
    localizedTerms.clear();
    allLanguageShortNames.clear();
    try {
        const std::vector<std::string>& itemShortNames = TwitchChatController::ItemShortNames();
        // Only the words are needed of the others, and they are copied: each is forgotten before the next is read.
        for (const std::string& language : Localization::Languages()) {
            AddLanguage(language, itemShortNames);
            Localization::ForgetOtherLanguages();
        }
    } catch (const std::exception& failure) {
        Log::Error("Twitch Localization Failed - Resetting language! {}", failure.what());
    }
}

void TwitchTermMapper::AddLanguage(const std::string& language, const std::vector<std::string>& itemShortNames) {
    ShortNames& shortNames = allLanguageShortNames[language];
    StringMap<std::string>& words = localizedTerms.emplace_back(language, StringMap<std::string>{}).second;
    std::set<std::string> seen;

    for (const std::string& shortName : itemShortNames) {
        if (shortName.empty()) {
            // Each pass of the loop appends exactly one entry, even for a piece without a name,
            // because the position in this list is the catalogue index.
            shortNames.emplace_back();
            continue;
        }
        // Variants share a short name: the first of them fills the words.
        const bool firstSeen = seen.insert(shortName).second;
        const std::string* translation = Localization::Find(std::string(TermPrefix) + shortName, language);
        if (!translation || translation->empty()) {
            shortNames.emplace_back();
            Log::Warning("Twitch Voting Term \"{}\" has no localization.", shortName);
            if (!firstSeen) continue;
            // Without a translation the short name itself becomes the word to vote with, while the
            // entry for display stays empty and leaves the choice of text to the caller.
            if (!words.emplace(shortName, shortName).second) {
                Log::Error("ERROR: {} is already in localized terms", shortName);
            }
            continue;
        }
        const std::vector<std::string> split = SplitTermWords(*translation);
        // A translation made only of separators has no first word; the placeholder is displayed
        // and no word is added for voting.
        shortNames.emplace_back(split.empty() ? std::string(NoWord) : split.front());
        if (!firstSeen) continue;
        for (const std::string& word : split) {
            // The first piece to claim a word keeps it. If two short names both list "box", it
            // goes on meaning the earlier one and the error is logged; a word repeated within one
            // term passes silently.
            const auto [entry, added] = words.emplace(word, shortName);
            if (!added && entry->second != shortName) {
                Log::Error("Twitch Voting Term \"{}\" is used multiple times for multiple Master Terms", word);
            }
        }
    }
}

std::optional<std::string> TwitchTermMapper::GetMasterTerm(const std::string& input) {
    for (const auto& [language, words] : localizedTerms) {
        if (const auto found = words.find(input); found != words.end()) return found->second;
    }
    return std::nullopt;
}

std::optional<std::string> TwitchTermMapper::GetLocalizedShortName(int pickableIndex) {
    // The language is looked up on each call, so a change of language needs no rebuild.
    const auto names = allLanguageShortNames.find(Localization::CurrentLanguage());
    if (pickableIndex < 0 || names == allLanguageShortNames.end()) return std::nullopt;
    if (pickableIndex >= static_cast<int>(names->second.size())) return std::nullopt;
    return names->second[pickableIndex];
}

}  // namespace brambleton
