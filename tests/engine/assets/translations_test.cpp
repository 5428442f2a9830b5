/*
 * Compares translated files with their English counterparts, term by term, and gathers what
 * differs as lines of text. TranslationFaults does the comparing on parsed tables, so one test can
 * feed it small ones with a single known fault, while another feeds it the game's files through
 * TermsOfFile and reports each line as a failure. Marks decides what must survive translation, and
 * the shared Font what can be drawn. The font is asked by language name, so no test here has to
 * switch the current language.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/assets/content_node.h"
#include "engine/assets/localization.h"
#include "engine/system/files/files.h"
#include "engine/system/text/utf8.h"
#include "engine/ui/text/font.h"
#include "support/game_languages.h"

// Every language the game ships has the files and the terms of English, keeps what the game fills in or reads in each
// text, and is drawn by the faces chosen for it.

namespace brambleton {
namespace {

namespace fs = std::filesystem;
using Localization::TermTexts;

// The path goes along as the name under which a parsing error is reported.
TermTexts TermsOfFile(const fs::path& file) {
    return Localization::TermsOf(ContentNode::Parse(Files::ReadText(file), file.string()));
}

/// The places that a caller fills in, and the colour tags that a label obeys, each as often as it stands.
std::multiset<std::string> Marks(const std::string& text) {
    // Static, as building a regex is slow and this runs for each form of each term. An opening tag
    // counts only with exactly six hex digits. A multiset ignores order but not number, so {1} von
    // {0} equals {0} of {1}, while {0}, {0} differs from {0}.
    static const std::regex mark(R"(\{[0-9]+\}|<color=#[0-9a-fA-F]{6}>|</color>)");
    std::multiset<std::string> marks;
    for (auto found = std::sregex_iterator(text.begin(), text.end(), mark); found != std::sregex_iterator(); ++found)
        marks.insert(found->str());
    return marks;
}

// Writes the marks in the set's sorted order, or the word none, so that a fault does not end in a
// blank.
std::string Joined(const std::multiset<std::string>& marks) {
    std::string text;
    for (const std::string& mark : marks) text += (text.empty() ? "" : " ") + mark;
    return text.empty() ? "none" : text;
}

// Gives back at least one part, even for an empty text. Separators side by side or at an end give
// empty parts, which then count as forms without marks.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t begin = 0;
    for (size_t end; (end = text.find(separator, begin)) != std::string::npos; begin = end + 1)
        parts.push_back(text.substr(begin, end - begin));
    parts.push_back(text.substr(begin));
    return parts;
}

/// What is wrong with one translated file, one line each.
std::vector<std::string> TranslationFaults(const TermTexts& english, const TermTexts& translated,
                                           const std::string& language) {
    std::vector<std::string> faults;
    for (const auto& [term, text] : english) {
        const auto found = translated.find(term);
        if (found == translated.end()) {
            faults.push_back("misses " + term);
            continue;
        }
        // A language with more plural forms than English writes them all into one term, split by "|": each form
        // keeps what the English one has.
        std::vector<std::string> forms{found->second};
        // A bar in the English text belongs to the text itself, and the translation is then
        // compared whole. Otherwise {0} rundy|rund becomes two forms, and the second is at fault
        // for lacking {0}.
        if (text.find('|') == std::string::npos) forms = Split(found->second, '|');
        for (const std::string& form : forms) {
            if (Marks(text) == Marks(form)) continue;
            faults.push_back(term + " has " + Joined(Marks(form)) + " where English has " + Joined(Marks(text)));
            // One such fault for a term is enough, however many of its forms are wrong.
            break;
        }
    }
    for (const auto& [term, text] : translated) {
        if (!english.contains(term)) faults.push_back("has " + term + ", which English has not");
        for (const char32_t character : Utf8::Decode(text)) {
            // Spaces and control characters such as line breaks need no glyph. A character that
            // cannot be drawn is reported at each place where it stands.
            if (character > ' ' && !Font::Get().Draws(character, language)) {
                faults.push_back(fmt::format("{}: no face draws U+{:04X}", term, static_cast<uint32_t>(character)));
            }
        }
    }
    return faults;
}

struct FaultCase {
    const char* name;
    TermTexts english;
    TermTexts translated;
    const char* fault;  ///< A part of the one fault to be found; empty where there is none.
};

TEST(TranslationsTest, FaultsOfATranslationAreFound) {
    // Apart from the fault it is named for, each pair is in order, so that exactly one fault can
    // be demanded below.
    const FaultCase cases[] = {
        {"good", {{"A/Score", "{0} of {1}"}}, {{"A/Score", "{1} von {0}"}}, ""},
        {"missing term", {{"A/Score", "{0}"}, {"A/Name", "Fox"}}, {{"A/Score", "{0}"}}, "misses A/Name"},
        {"extra term", {{"A/Score", "{0}"}}, {{"A/Score", "{0}"}, {"A/Scores", "{0}"}}, "which English has not"},
        {"lost place", {{"A/Score", "{0} of {1}"}}, {{"A/Score", "{0} von"}}, "has {0} where English has {0} {1}"},
        {"added place", {{"A/Score", "{0}"}}, {{"A/Score", "{0}{2}"}}, "has {0} {2}"},
        {"doubled place", {{"A/Score", "{0}"}}, {{"A/Score", "{0}, {0}"}}, "has {0} {0}"},
        {"plural forms", {{"A/Rounds", "{0} rounds"}}, {{"A/Rounds", "{0} rundy|{0} rund"}}, ""},
        {"plural form without its place",
         {{"A/Rounds", "{0} rounds"}},
         {{"A/Rounds", "{0} rundy|rund"}},
         "has none where English has {0}"},
        {"lost tag", {{"A/Red", "<color=#ff0000>Hot</color>"}}, {{"A/Red", "Heiß"}}, "has none"},
        {"glyph", {{"A/Name", "Fox"}}, {{"A/Name", "ቀ"}}, "no face draws U+1240"},
        {"private glyph", {{"A/Name", "Fox"}}, {{"A/Name", "F\U000F0000x"}}, "no face draws U+F0000"},
    };
    for (const FaultCase& example : cases) {
        SCOPED_TRACE(example.name);
        const std::vector<std::string> faults = TranslationFaults(example.english, example.translated, "German");
        if (*example.fault == '\0') {
            // The streamed message is evaluated only when the check fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            ASSERT_EQ(faults.size(), 1u);
            EXPECT_NE(faults.front().find(example.fault), std::string::npos) << faults.front();
        }
    }
}

TEST(TranslationsTest, EveryLanguageHasEveryFileAndTermOfEnglishAndCanBeDrawn) {
    const std::vector<GameLanguage> languages = GameLanguages();
    // Without this, an empty list would let the test pass with English compared only with itself.
    ASSERT_FALSE(languages.empty());
    std::vector<GameLanguage> all = languages;
    // English is compared with itself, which still checks that the game finds it and that its
    // characters can be drawn.
    all.push_back({std::string(Localization::FallbackLanguage), EnglishFolder()});

    for (const GameLanguage& language : all) {
        SCOPED_TRACE(language.name);
        EXPECT_TRUE(std::ranges::count(Localization::Languages(), language.name)) << "the game does not find it";
        std::set<std::string> files;
        for (const auto& entry : fs::directory_iterator(language.folder)) {
            // Kept out of the set, because what is left there at the end is reported as surplus.
            if (entry.path().filename() != "language.xml") files.insert(entry.path().filename().string());
        }
        for (const auto& entry : fs::directory_iterator(EnglishFolder())) {
            const std::string name = entry.path().filename().string();
            // The erase both looks the name up and strikes it off, so that only files unknown to
            // English remain.
            if (!files.erase(name)) {
                ADD_FAILURE() << "has no " << name;
                continue;
            }
            const TermTexts english = TermsOfFile(entry.path());
            for (const std::string& fault :
                 TranslationFaults(english, TermsOfFile(language.folder / name), language.name)) {
                ADD_FAILURE() << name << ": " << fault;
            }
        }
        for (const std::string& extra : files) ADD_FAILURE() << "has " << extra << ", which English has not";
    }
}

/// The language page shows each language's name in its own script, whatever the current language is.
TEST(TranslationsTest, EveryLanguageDrawsTheNamesOfAllLanguages) {
    // Decoded first, so that each step of the loop below is one code point, whatever its length in
    // UTF-8.
    const std::u32string names =
        Utf8::Decode("简体中文 日本語 Русский 繁體中文 한국어 ไทย Tiếng Việt Türkçe Português");
    std::vector<std::string> languages{std::string(Localization::FallbackLanguage)};
    for (const GameLanguage& language : GameLanguages()) languages.push_back(language.name);
    for (const std::string& language : languages) {
        for (const char32_t character : names) {
            EXPECT_TRUE(character == ' ' || Font::Get().Draws(character, language))
                << language << fmt::format(": U+{:04X}", static_cast<uint32_t>(character));
        }
    }
}

}  // namespace
}  // namespace brambleton
