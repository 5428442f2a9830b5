/*
 * Drives text lookup through its shared state, the current language, and compares the results with
 * expected strings. A lookup tries the current language, then English, and ends with the term's
 * own name; arguments and counts are filled into what it finds. The fixture puts English back
 * after each test, so that tests may switch freely. The last test goes through a spawned object,
 * whose label has to keep up with the switches.
 */
#include "engine/assets/localization.h"

#include <gmock/gmock.h>

#include "engine/assets/counted_text.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_text.h"
#include "support/expected_log.h"
#include "support/scene_test.h"

namespace brambleton {
namespace {

using Localization::Translate;

class LocalizationTest : public SceneTest {
protected:
    ~LocalizationTest() override { Localization::SetCurrentLanguage("English"); }
};

TEST_F(LocalizationTest, ArgumentsTakeTheirPlacesAndAreNotReadAgain) {
    // The English text has its places in reverse, {1} before {0}. The second argument itself reads
    // {0} and comes out untouched, as a filled-in value is not searched for places; without a
    // second argument, {1} stays in the text.
    EXPECT_EQ(Translate("Test/Score", 10, "{0}"), "{0} of 10");
    EXPECT_EQ(Translate("Test/Score", 10), "{1} of 10");
}

TEST_F(LocalizationTest, IndentationIsNoPartOfAText) {
    EXPECT_EQ(Translate("Test/Story/Long"),
              "The hedgehog built a bridge of biscuits, and everybody fell for it.\nWell, nearly everybody.");
    // The single space at each end survives, so a text may begin or end with one.
    EXPECT_EQ(Translate("Test/Padded"), " of ");
}

TEST_F(LocalizationTest, MissingTermIsAnErrorAndStandsForItself) {
    ExpectedLog error("Test/Nothing");
    EXPECT_EQ(Translate("Test/Nothing"), "Test/Nothing");
    EXPECT_THROW(Spawn(R"(<object name="A"><Label/><LocalizedText term="Test/Nothing"/></object>)"), std::exception);
}

TEST_F(LocalizationTest, OtherLanguageFallsBackToEnglishAndUnknownOneIsIgnored) {
    EXPECT_THAT(Localization::Languages(), testing::IsSupersetOf({"English", "Backwards"}));
    Localization::SetCurrentLanguage("Backwards");
    // No such language exists, so the call leaves Backwards in place, as the next lines show.
    Localization::SetCurrentLanguage("Hedgehog");
    EXPECT_EQ(Localization::CurrentLanguageCode(), "x-back");
    EXPECT_EQ(Translate("Test/Greeting", "A"), "!A ,olleH");
    EXPECT_EQ(Translate("Test/Score", 2, 1), "1 of 2");
    // The term has no text in Backwards, which is why the line above came out in English.
    EXPECT_EQ(Localization::Find("Test/Score", "Backwards"), nullptr);
}

TEST_F(LocalizationTest, ForgottenLanguagesAreReadAgainAndTheCurrentOneIsKept) {
    // Copied as strings, so that the comparison does not rest on pointers into a language that is
    // forgotten in between.
    const std::string english = *Localization::Find("Test/Greeting", "English");
    const std::string backwards = *Localization::Find("Test/Greeting", "Backwards");
    Localization::ForgetOtherLanguages();
    ASSERT_NE(Localization::Find("Test/Greeting", "Backwards"), nullptr);
    EXPECT_EQ(*Localization::Find("Test/Greeting", "Backwards"), backwards);

    Localization::SetCurrentLanguage("Backwards");
    // Here the addresses themselves are compared: forgetting must leave the current language and
    // the English fallback where they are, so that pointers to their texts stay valid.
    const std::string* current = Localization::Find("Test/Greeting", "Backwards");
    const std::string* fallback = Localization::Find("Test/Greeting", "English");
    Localization::ForgetOtherLanguages();
    EXPECT_EQ(Localization::Find("Test/Greeting", "Backwards"), current);
    EXPECT_EQ(Localization::Find("Test/Greeting", "English"), fallback);
    EXPECT_EQ(*fallback, english);
    EXPECT_EQ(Translate("Test/Greeting", "A"), "!A ,olleH");
}

TEST_F(LocalizationTest, ACountTakesTheFormOfItsNounThatItsLanguageWants) {
    struct Case {
        const char* language;
        int64_t count;
        const char* text;
    };
    // Polish takes rundy for 2 to 4 and for larger numbers ending so, except 12 to 14, and rund
    // for the others but 1. So 21 differs from Russian, where numbers ending in 1, except 11, take
    // the singular. French counts 0 as singular.
    const Case cases[] = {
        {"English", 1, "1 round"},
        {"English", 0, "0 rounds"},
        {"English", 21, "21 rounds"},
        {"French (France)", 0, "0 manche"},
        {"French (France)", 2, "2 manches"},
        {"polish", 1, "1 runda"},
        {"polish", 3, "3 rundy"},
        {"polish", 5, "5 rund"},
        {"polish", 12, "12 rund"},
        {"polish", 22, "22 rundy"},
        {"polish", 21, "21 rund"},
        {"Russian", 1, "1 раунд"},
        {"Russian", 21, "21 раунд"},
        {"Russian", 11, "11 раундов"},
        {"Russian", 4, "4 раунда"},
        {"Russian", 14, "14 раундов"},
        {"Russian", 0, "0 раундов"},
    };
    for (const Case& c : cases) {
        Localization::SetCurrentLanguage(c.language);
        EXPECT_EQ(Localization::TranslateCount("RuleBook/RoundSingular", "RuleBook/RoundPlural", c.count), c.text)
            << c.language << " " << c.count;
    }
}

TEST_F(LocalizationTest, NumbersAreWrittenAsTheirLanguageWritesThem) {
    struct Case {
        const char* language;
        const char* fixed;
        const char* percent;
    };
    // 1234.5 gets two decimals and no grouping of thousands; a third becomes 33.3. The percent
    // sign follows directly, follows a no-break space or, in Turkish, stands in front.
    const Case cases[] = {
        {"English", "1234.50", "33.3%"},      {"Japanese", "1234.50", "33.3%"},
        {"German", "1234,50", "33,3\u00a0%"}, {"polish", "1234,50", "33,3%"},
        {"Turkish", "1234,50", "%33,3"},      {"French (France)", "1234,50", "33,3\u00a0%"},
        {"thai", "1234.50", "33.3%"},         {"Portuguese (Brazil)", "1234,50", "33,3%"},
    };
    for (const Case& c : cases) {
        Localization::SetCurrentLanguage(c.language);
        EXPECT_EQ(Localization::FormatFixed(1234.5, 2), c.fixed) << c.language;
        EXPECT_EQ(Localization::FormatPercent(1.0 / 3, 1), c.percent) << c.language;
    }
}

TEST_F(LocalizationTest, LabelFollowsTheLanguageAlsoAfterBeingHidden) {
    Ref<Object> sign =
        Spawn(R"(<object name="A"><Label/><LocalizedText term="Test/Greeting" arguments="Bo"/></object>)");
    Localization::SetCurrentLanguage("Backwards");
    EXPECT_EQ(sign->Find<Label>()->Text(), "!Bo ,olleH");
    // The language changes while the object is inactive, and the label is read only once it is
    // active again, so the refresh may happen at either moment.
    sign->SetActive(false);
    Localization::SetCurrentLanguage("English");
    sign->SetActive(true);
    EXPECT_EQ(sign->Find<Label>()->Text(), "Hello, Bo!");
}

}  // namespace
}  // namespace brambleton
