/*
 * Checks the words with which chat viewers vote for pieces, first as the translations give them
 * and then through TwitchTermMapper. The first test reads the terms of every language straight
 * from Localization and looks for words that two pieces would share. The others ask the mapper,
 * whose terms SetUp rebuilds once the main menu has started. A piece's position in
 * ItemShortNames() serves as the index that the mapper takes.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>

#include "engine/assets/localization.h"
#include "engine/system/text/utf8.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/twitch/twitch_chat_controller.h"
#include "game/twitch/voting/twitch_term_mapper.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

class VoteWordsTest : public Playtest {
protected:
    void SetUp() override {
        StartIn("MainMenu");
        TwitchTermMapper::RebuildAllTerms();
    }

    // Gives the position of the first match, or -1 when there is none. An empty name finds the
    // first piece without a short name.
    static int IndexOf(const std::string& shortName) {
        const std::vector<std::string>& names = TwitchChatController::ItemShortNames();
        const auto found = std::ranges::find(names, shortName);
        return found == names.end() ? -1 : static_cast<int>(found - names.begin());
    }
};

// The last element is the word being built, so back() is valid even for an empty translation. Runs
// of separators add no empty words: "box | crate" gives "box" and "crate".
std::vector<std::string> Words(const std::string& translation) {
    std::vector<std::string> words(1);
    for (const char c : translation) {
        if (c == ' ' || c == '|') {
            if (!words.back().empty()) words.emplace_back();
        } else {
            words.back() += c;
        }
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

// Viewers type these words, so every language must give each votable piece words of its own, in lower case.
TEST_F(VoteWordsTest, EveryLanguageGivesEachVotablePieceItsOwnLowerCaseWords) {
    std::set<std::string> shortNames;
    for (const std::string& name : TwitchChatController::ItemShortNames()) {
        if (!name.empty()) shortNames.insert(name);
    }
    ASSERT_GT(shortNames.size(), 40u) << "the catalogue's pieces have their short names";

    for (const std::string& language : Localization::Languages()) {
        std::map<std::string, std::string> owner;
        for (const std::string& shortName : shortNames) {
            const std::string* translation = Localization::Find("Twitch Voting/Terms/" + shortName, language);
            // Other languages may lack a term, but the fallback language must have each one.
            if (!translation) {
                EXPECT_NE(language, Localization::FallbackLanguage) << "no English words for " << shortName;
                continue;
            }
            const std::vector<std::string> words = Words(*translation);
            EXPECT_FALSE(words.empty()) << language << ": " << shortName;
            for (const std::string& word : words) {
                EXPECT_EQ(Utf8::Lower(word), word) << language;
                // The first piece to claim a word keeps it, so a word repeated within one term
                // passes and one claimed by another piece fails. The map starts empty for each
                // language, so different languages may use one word for different pieces.
                const auto [mine, added] = owner.emplace(word, shortName);
                EXPECT_TRUE(added || mine->second == shortName)
                    << language << ": \"" << word << "\" votes for both " << mine->second << " and " << shortName;
            }
        }
    }
}

TEST_F(VoteWordsTest, EachWordOfATermVotesForItsPieceAndTheFirstIsShown) {
    const int crate = IndexOf("crate");
    ASSERT_GE(crate, 0);
    EXPECT_EQ(TwitchTermMapper::GetMasterTerm("crate"), "crate");
    EXPECT_EQ(TwitchTermMapper::GetMasterTerm("box"), "crate");
    EXPECT_EQ(TwitchTermMapper::GetMasterTerm("rock"), "stone");
    EXPECT_EQ(TwitchTermMapper::GetLocalizedShortName(crate), "crate");

    // Only a whole single word in its exact case counts: a capital, a plural, nothing at all or
    // two words together find no piece.
    for (const char* unknown : {"Crate", "crates", "", "box crate"}) {
        EXPECT_EQ(TwitchTermMapper::GetMasterTerm(unknown), std::nullopt) << unknown;
    }
    EXPECT_EQ(TwitchTermMapper::GetLocalizedShortName(-1), std::nullopt);
    EXPECT_EQ(TwitchTermMapper::GetLocalizedShortName(PlaceableMetadataList::Instance()->AllBlockListLength()),
              std::nullopt);
}

TEST_F(VoteWordsTest, APieceThatCannotBeVotedForHasNoShortWord) {
    const int unvotable = IndexOf("");
    if (unvotable < 0) GTEST_SKIP() << "every piece of the catalogue can be voted for";
    EXPECT_EQ(TwitchTermMapper::GetLocalizedShortName(unvotable), std::nullopt);
}

}  // namespace
}  // namespace brambleton
